/*
 * Builds pages of text as grids of styled character cells, addressed by 1-based line and column,
 * then renders them three ways: padded lines for a screen preview, trimmed plain text for saving,
 * and an escape-coded byte stream for a raw printer. The writing methods (text, field, number,
 * centered, rule) each work out a start column and hand off to put, which grows the current page's
 * grid on demand. A double-width character takes two cells, its own and a blank one after it, and
 * printerData skips that blank half. TextPreviewDialog keeps its own copy of the document to show,
 * print through lp, or save.
 */
#include "platform/textprint/TextDocument.h"
#include "platform/ui/Format.h"
#include "platform/ui/MessageService.h"
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace textprint {

TextDocument::TextDocument(int columns, int linesPerPage, int charsPerInch)
    : m_columns(columns), m_linesPerPage(linesPerPage), m_cpi(charsPerInch)
{
    // A new document starts with one empty page, so page() in put always has a last grid to write
    // to.
    newPage();
}

QString TextDocument::transliterate(const QString &text)
{
    QString out;
    // Decomposition splits an accented letter into a base letter and combining marks, so dropping
    // the non-spacing marks keeps the base letter ("é" becomes "e"); anything still outside ASCII
    // becomes '?'.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.unicode() < 128 ? c : QLatin1Char('?');
    }
    return out;
}

void TextDocument::newPage()
{
    m_pages.push_back(Grid());
}

bool TextDocument::pageIsEmpty() const
{
    // Only the last page is checked, and a cell counts as used only if it holds something other
    // than a space, so a line written with blanks leaves the page empty.
    for (const auto &line : m_pages.last())
        for (const Cell &c : line)
            if (c.ch != QLatin1Char(' '))
                return false;
    return true;
}

void TextDocument::put(int line, int column, const QString &text, Style style)
{
    if (line < 1 || column < 1)
        return;
    Grid &grid = page();
    // Rows and cells are created on demand as blank Plain cells, so any gap before the written
    // text prints as spaces.
    if (grid.size() < line)
        grid.resize(line);
    auto &row = grid[line - 1];
    const QString t = m_transliterate ? transliterate(text) : text;
    const int width = hasStyle(style, Style::DoubleWidth) ? 2 : 1;
    // Example: column 5 with "AB" double-width needs 4 + 2*2 = 8 cells, indices 4 to 7. Nothing
    // limits a row to m_columns, so text past the last column makes the row longer.
    const int needed = column - 1 + int(t.size()) * width;
    if (row.size() < needed)
        row.resize(needed);
    int c = column - 1;
    for (const QChar ch : t) {
        // Overwrites whatever the cell held; the blank half of a double-width character carries
        // the same style as the character.
        row[c] = {ch, style};
        if (width == 2)
            row[c + 1] = {QLatin1Char(' '), style};
        c += width;
    }
}

void TextDocument::text(int line, int column, const QString &text, Style style)
{
    put(line, column, text, style);
}

void TextDocument::field(int line, int column, int width, const QString &text, Style style)
{
    const int perChar = hasStyle(style, Style::DoubleWidth) ? 2 : 1;
    // The width counts printed columns, so a double-width style fits half as many characters: a
    // width of 9 keeps 4 characters, which print as 8 columns.
    put(line, column, text.left(std::max(0, width / perChar)), style);
}

void TextDocument::number(int line, int column, double value, const QString &mask, Style style)
{
    const QString n = ui::formatFloat(mask, value);
    const int perChar = hasStyle(style, Style::DoubleWidth) ? 2 : 1;
    // Example: column 10 with a 6-character mask in Plain gives end = 16. A 4-character result
    // fills columns 12 to 15. A 7-character result starts at column 9, one column before the
    // field. The max clamps the start at column 1.
    const int end = column + int(mask.size()) * perChar; // one past the field
    put(line, std::max(1, end - int(n.size()) * perChar), n, style);
}

void TextDocument::centered(int line, int column, const QString &text, Style style)
{
    const int width = int(text.size()) * (hasStyle(style, Style::DoubleWidth) ? 2 : 1);
    // Half the printed width goes before the column: 6 plain characters centred on column 40 start
    // at column 37.
    put(line, std::max(1, column - width / 2), text, style);
}

void TextDocument::rule(int line, QChar character, int column, int length)
{
    // A length of 0 or less runs to the last column: column 5 on an 80-column page gives 76
    // characters.
    const int n = length > 0 ? length : m_columns - column + 1;
    put(line, column, QString(n, character), Style::Plain);
}

QStringList TextDocument::pageLines(int index) const
{
    QStringList lines;
    if (index < 0 || index >= m_pages.size())
        return lines;
    const Grid &grid = m_pages.at(index);
    // With a fixed page length, every page shows that many lines, or more if writing went past it.
    // With 0, a page shows only the lines used.
    const int count = m_linesPerPage > 0 ? std::max(m_linesPerPage, int(grid.size())) : int(grid.size());
    for (int l = 0; l < count; ++l) {
        QString s;
        if (l < grid.size())
            for (const Cell &c : grid.at(l))
                s += c.ch;
        // Pads each line to the page width but never cuts it, so an overlong line stays longer.
        lines << s.leftJustified(m_columns, QLatin1Char(' '));
    }
    return lines;
}

QString TextDocument::plainText() const
{
    QStringList pages;
    for (int p = 0; p < m_pages.size(); ++p) {
        QStringList lines = pageLines(p);
        for (QString &l : lines)
            l = l.trimmed().isEmpty() ? QString() : QString(l).remove(QRegularExpression(QStringLiteral("\\s+$")));
        pages << lines.join(QLatin1Char('\n'));
    }
    // Pages are joined by a newline and a form feed, so no form feed follows the last page.
    return pages.join(QStringLiteral("\n\f"));
}

QByteArray TextDocument::printerData() const
{
    // The stream starts with a printer reset. The pitch then follows m_cpi: 20 and above, or 17 to
    // 19, add the condensed code after a base pitch. Below 17, exactly 12 takes one pitch code and
    // every other value the other.
    QByteArray out = "\x1b@"; // reset
    // Condensed on elite pitch is 20 characters per inch; on pica, 17.
    if (m_cpi >= 20)
        out += "\x1bM\x0f";
    else if (m_cpi >= 17)
        out += "\x1bP\x0f";
    else
        out += m_cpi == 12 ? QByteArray("\x1bM") : QByteArray("\x1bP");
    for (int p = 0; p < m_pages.size(); ++p) {
        const Grid &grid = m_pages.at(p);
        for (const auto &row : grid) {
            // The style starts as Plain at each line because the previous line's end switched off
            // any double-width or italic mode.
            Style current = Style::Plain;
            for (int c = 0; c < row.size(); ++c) {
                const Cell &cell = row.at(c);
                // Codes go out only on a change of style: modes being left are switched off before
                // modes being entered are switched on.
                if (cell.style != current) {
                    if (hasStyle(current, Style::DoubleWidth) && !hasStyle(cell.style, Style::DoubleWidth))
                        out += "\x1bW0";
                    if (hasStyle(current, Style::Italic) && !hasStyle(cell.style, Style::Italic))
                        out += "\x1b" "5";
                    if (hasStyle(cell.style, Style::DoubleWidth) && !hasStyle(current, Style::DoubleWidth))
                        out += "\x1bW1";
                    if (hasStyle(cell.style, Style::Italic) && !hasStyle(current, Style::Italic))
                        out += "\x1b" "4";
                    current = cell.style;
                }
                // A character outside Latin-1 becomes a zero byte here unless setTransliterate was
                // on when the text was written.
                out += cell.ch.toLatin1();
                // An expanded character fills two columns on paper: skip its blank half.
                if (hasStyle(cell.style, Style::DoubleWidth))
                    ++c;
            }
            if (hasStyle(current, Style::DoubleWidth))
                out += "\x1bW0";
            if (hasStyle(current, Style::Italic))
                out += "\x1b" "5";
            out += "\r\n";
        }
        // Every page ends with a form feed, the last one included.
        out += "\f";
    }
    return out;
}

TextPreviewDialog::TextPreviewDialog(const TextDocument &document, const QString &printerName, QWidget *parent)
    : QDialog(parent), m_document(document), m_printer(printerName)
{
    setObjectName(QStringLiteral("TextPreviewDialog"));
    setWindowTitle(QStringLiteral("Visualização de Impressão"));
    resize(900, 700); // fits a 1366x768 screen with its title bar
    // With auto-default off, Enter does not press whichever button last had the focus.
    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *prior = button(QStringLiteral("<"), "btnAnterior");
    QPushButton *next = button(QStringLiteral(">"), "btnProxima");
    QPushButton *printButton = button(QStringLiteral("&Imprimir"), "btnImprimir");
    QPushButton *saveButton = button(QStringLiteral("&Salvar"), "btnSalvar");
    QPushButton *close = button(QStringLiteral("&Fechar"), "btnFechar");
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
    connect(prior, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(printButton, &QPushButton::clicked, this, &TextPreviewDialog::print);
    connect(saveButton, &QPushButton::clicked, this, &TextPreviewDialog::save);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Created without a parent; the scroll area takes it over in setWidget.
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("txtPagina"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(9);
    m_text->setFont(mono);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setStyleSheet(QStringLiteral("background: #fdfdf5; color: #202020; padding: 18px; border: 1px solid #c8c8b0;"));
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_text);
    // With resizing off, the label keeps the size adjustSize gives it in showPage, and the scroll
    // area scrolls over a page larger than the view.
    scroll->setWidgetResizable(false);
    auto *bar = new QHBoxLayout;
    bar->addWidget(prior);
    bar->addWidget(m_pageLabel);
    bar->addWidget(next);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(saveButton);
    bar->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    showPage(0);
}

void TextPreviewDialog::showPage(int page)
{
    // Requests out of range are clamped, so < on the first page and > on the last page only show
    // the same page again.
    m_page = std::clamp(page, 0, std::max(0, m_document.pageCount() - 1));
    m_text->setText(m_document.pageLines(m_page).join(QLatin1Char('\n')));
    m_text->adjustSize();
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_document.pageCount()));
}

bool TextPreviewDialog::print()
{
    // Raw mode passes the escape codes to the printer unchanged. Without a printer name, lp uses
    // the system's default destination.
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!m_printer.isEmpty())
        arguments << QStringLiteral("-d") << m_printer;
    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted(5000)) {
        ui::showError(QStringLiteral("Não foi possível imprimir: o sistema de impressão (lp) não está disponível."));
        return false;
    }
    // The whole byte stream goes to lp's standard input; closing that channel tells lp the job is
    // complete.
    lp.write(m_document.printerData());
    lp.closeWriteChannel();
    // Waits at most 30 seconds. A nonzero exit code then shows lp's error output.
    lp.waitForFinished(30000);
    if (lp.exitCode() != 0) {
        ui::showError(QStringLiteral("Não foi possível imprimir: ") + QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

void TextPreviewDialog::save()
{
    const QString path = ui::messages().saveFileName(QStringLiteral("Salvar"), QStringLiteral("relatorio.txt"),
                                                     QStringLiteral("Texto (*.txt)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // Writes the plain text as UTF-8 and replaces any existing file; a failure to open and a
    // failure to write show the same message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_document.plainText().toUtf8()) < 0)
        ui::showError(QStringLiteral("Não foi possível gravar %1").arg(path));
}

void preview(const TextDocument &document, const QString &printerName)
{
    TextPreviewDialog dialog(document, printerName);
    ui::messages().execModal(dialog);
}

} // namespace textprint
