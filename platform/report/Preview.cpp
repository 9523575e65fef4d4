/*
 * Draws laid-out report pages with QPainter at any resolution, and uses that one drawing for the
 * on-screen preview, printing and PDF export. It works on a whole Document, or on a PagedDocument
 * laid out page by page. PagePainter puts successive pages on a paged device: it starts painting
 * on the first page and calls newPage for each later one. renderAll and savePdf feed it either all
 * pages at once or through PagedDocument::stream. PreviewDialog shows one page image at a time at
 * the chosen zoom, and its buttons run page moves, printing and PDF or CSV saving as commands.
 */
#include "platform/report/Preview.h"
#include "platform/report/Csv.h"
#include <QStandardPaths>
#include <QDir>
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <limits>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSaveFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report {

void renderPage(const Document &document, int page, QPainter &painter, double dpi)
{
    // A page index out of range draws nothing.
    if (page >= 0 && page < document.pages.size())
        renderPage(document.pages.at(page), painter, dpi);
}

void renderPage(const Page &page, QPainter &painter, double dpi)
{
    // Item rectangles are in millimetres. At 96 dpi, k is about 3.78, so an item 190 mm wide
    // becomes about 718 pixels.
    const double k = dpi / 25.4; // pixels per mm
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Placed &p : page.items) {
        const QRectF r(p.rect.left() * k, p.rect.top() * k, p.rect.width() * k, p.rect.height() * k);
        if (p.line) {
            painter.setPen(QPen(p.color, std::max(1.0, 0.25 * k)));
            // A line item no taller than 0.5 mm is drawn as a horizontal rule through its middle;
            // a taller one is drawn as a rectangle outline. The pen is at least 1 pixel or 0.25 mm
            // wide.
            if (r.height() <= 0.5 * k)
                painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            else
                painter.drawRect(r);
            continue;
        }
        if (p.background.isValid())
            painter.fillRect(r, p.background);
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        // Point sizes are physical: scale them to the device resolution.
        font.setPixelSize(std::max(1, int(std::lround(p.pointSize * dpi / 72.0))));
        font.setBold(p.bold);
        painter.setFont(font);
        painter.setPen(p.color);
        // Whatever the item's horizontal alignment, the text is centred vertically and drawn as
        // one line.
        painter.drawText(r, int(p.alignment | Qt::AlignVCenter) | Qt::TextSingleLine, p.text);
    }
    painter.restore();
}

QImage pageImage(const Document &document, int page, double zoom)
{
    // A page index out of range gives a white image of the page's size.
    static const Page blank;
    return pageImage(document, page >= 0 && page < document.pages.size() ? document.pages.at(page) : blank, zoom);
}

QImage pageImage(const Document &document, const Page &page, double zoom)
{
    // A zoom of 1 is 96 dpi. For a page 210 mm wide, 210 / 25.4 * 96 gives an image 793 pixels
    // wide.
    const double dpi = 96.0 * zoom;
    const QSizeF mm = document.pageSizeMm();
    QImage image(int(mm.width() / 25.4 * dpi), int(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(page, painter, dpi);
    return image;
}

namespace {

// Paints pages one after another on a paged device (printer, PDF writer).
class PagePainter
{
public:
    explicit PagePainter(QPagedPaintDevice &device) : m_device(device) {}
    void add(const Document &document, const Page &page)
    {
        // The first page sets the device to the document's page size and orientation with zero
        // margins, so painter coordinates start at the sheet's corner, and then begins painting.
        // Each later page starts a new sheet.
        if (!m_painter.isActive()) {
            m_device.setPageLayout(QPageLayout(document.layout.pageSize(), document.layout.orientation(), QMarginsF()));
            m_painter.begin(&m_device);
        } else {
            m_device.newPage();
        }
        // The device's own logical dpi is used, so millimetres map to that device's pixels.
        renderPage(page, m_painter, m_device.logicalDpiX());
    }

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
};

// Writes a PDF through a scratch file that takes the name only when whole.
bool writePdf(const QString &title, const QString &path, QString *error, const std::function<void(PagePainter &)> &pages)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Qox Sistemas"));
        PagePainter painter(writer);
        pages(painter);
    }
    // An empty file is reported as an error, and without commit it is discarded.
    if (file.size() == 0) {
        if (error)
            *error = QStringLiteral("o arquivo ficou vazio");
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

void renderAll(const Document &document, QPagedPaintDevice &device)
{
    PagePainter painter(device);
    for (const Page &page : document.pages)
        painter.add(document, page);
}

int renderAll(PagedDocument &document, QPagedPaintDevice &device)
{
    PagePainter painter(device);
    return document.stream([&painter](const Document &d, const Page &page, int) { painter.add(d, page); });
}

bool savePdf(const Document &document, const QString &path, QString *error)
{
    return writePdf(document.title, path, error, [&document](PagePainter &painter) {
        for (const Page &page : document.pages)
            painter.add(document, page);
    });
}

bool savePdf(PagedDocument &document, const QString &path, QString *error)
{
    return writePdf(document.document().title, path, error, [&document](PagePainter &painter) {
        document.stream([&painter](const Document &d, const Page &page, int) { painter.add(d, page); });
    });
}

PreviewDialog::PreviewDialog(const Document &document, QWidget *parent) : QDialog(parent), m_document(document)
{
    build();
}

PreviewDialog::PreviewDialog(std::shared_ptr<PagedDocument> document, QWidget *parent) : QDialog(parent), m_paged(std::move(document))
{
    // At least the first page is laid out before the dialog shows page 0.
    m_paged->ensurePages(1);
    build();
}

void PreviewDialog::build()
{
    setObjectName(QStringLiteral("PreviewDialog"));
    const QString title = shown().title;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização") : title);
    resize(980, 700); // fits a 1366x768 screen with its title bar

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *first = button(QStringLiteral("|<"), "btnPrimeira");
    QPushButton *prior = button(QStringLiteral("<"), "btnAnterior");
    QPushButton *next = button(QStringLiteral(">"), "btnProxima");
    QPushButton *last = button(QStringLiteral(">|"), "btnUltima");
    QPushButton *printButton = button(QStringLiteral("&Imprimir"), "btnImprimir");
    QPushButton *pdf = button(QStringLiteral("Salvar &PDF"), "btnPdf");
    QPushButton *csv = button(QStringLiteral("Salvar &CSV"), "btnCsv");
    QPushButton *close = button(QStringLiteral("&Fechar"), "btnFechar");
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cbxZoom"));
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 2 is the 100% entry.
    m_zoomBox->setCurrentIndex(2);

    // Pages are laid out, printed and saved as they are asked for: reading their
    // rows can fail like any command.
    auto command = [this](QPushButton *b, std::function<void()> f) {
        // Each click runs its action through ui::runCommand.
        connect(b, &QPushButton::clicked, this, [f = std::move(f)] { ui::runCommand(f); });
    };
    command(first, [this] { showPage(0); });
    command(prior, [this] { showPage(m_page - 1); });
    command(next, [this] { showPage(m_page + 1); });
    // For a plain document, showPage clamps this to the last page. For a paged one, the index that
    // pageAt reports is used.
    command(last, [this] { showPage(std::numeric_limits<int>::max()); });
    command(printButton, [this] { print(); });
    command(pdf, [this] { saveAsPdf(); });
    command(csv, [this] { saveAsCsv(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The zoom change also goes through runCommand, because redrawing calls pageAt for a paged
    // document.
    connect(m_zoomBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { ui::runCommand([this] { setZoom(m_zoomBox->currentData().toDouble()); }); });

    auto *bar = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(prior), static_cast<QWidget *>(m_pageLabel),
                       static_cast<QWidget *>(next), static_cast<QWidget *>(last), static_cast<QWidget *>(m_zoomBox)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(pdf);
    bar->addWidget(csv);
    bar->addWidget(close);

    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("imgPagina"));
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_image);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    // The first page is drawn only after every widget exists, since showPage writes to the label
    // and the image.
    showPage(0);
}

void PreviewDialog::showPage(int page)
{
    const Page *shownPage = nullptr;
    int pages = 0;
    if (m_paged) {
        int index = 0;
        // pageAt reports through index which page it returned, and that index becomes the current
        // page.
        shownPage = m_paged->pageAt(page, &index);
        page = index;
        pages = m_paged->pageCount(); // -1 while pages are still to come
    } else {
        pages = int(m_document.pages.size());
        // With no pages the clamp gives 0, and nothing is shown.
        page = std::clamp(page, 0, std::max(pages - 1, 0));
        if (pages > 0)
            shownPage = &m_document.pages.at(page);
    }
    // When no page can be shown, the current page, the image and the label stay as they were.
    if (!shownPage)
        return;
    m_page = page;
    const QImage image = pageImage(shown(), *shownPage, m_zoom);
    m_image->setPixmap(QPixmap::fromImage(image));
    m_image->resize(image.size());
    // Pages are numbered from 1 in the label, and an unknown total shows "?".
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(pages >= 0 ? QString::number(pages) : QStringLiteral("?")));
}

void PreviewDialog::setZoom(double zoom)
{
    m_zoom = zoom;
    showPage(m_page);
}

void PreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(shown().title);
    printer.setPageLayout(shown().layout);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("QPrintDialog"));
    // Cancelling the dialog prints nothing. For a paged document, the pages are laid out again as
    // they print.
    if (ui::messages().execModal(dialog) != QDialog::Accepted)
        return;
    if (m_paged)
        renderAll(*m_paged, printer);
    else
        renderAll(m_document, printer);
}

QString suggestedFileName(const QString &title, const QString &extension)
{
    // Dates and other separators of a title become dashes; what no file system takes goes.
    QString name = title.trimmed();
    // Backslash, slash, colon, asterisk, question mark, quote, angle brackets and the bar each
    // become a dash, so "Vendas: loja 2" gives "Vendas- loja 2".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.replace(unsafe, QStringLiteral("-"));
    // simplified trims again and collapses runs of whitespace; a title of only spaces ends up
    // empty and falls back to "relatorio".
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("relatorio");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder, the home folder is used.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QLatin1Char('.') + extension);
}

void PreviewDialog::saveAsPdf()
{
    // In the user's documents folder, named after the report and its period.
    const QString suggested = suggestedFileName(shown().title, QStringLiteral("pdf"));
    const QString path = ui::messages().saveFileName(QStringLiteral("Salvar PDF"), suggested,
                                                     QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // savePdf fills motivo with the reason shown to the user.
    QString motivo;
    if (!(m_paged ? savePdf(*m_paged, path, &motivo) : savePdf(m_document, path, &motivo)))
        ui::showError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, motivo));
}

void PreviewDialog::saveAsCsv()
{
    const QString suggested = suggestedFileName(shown().title, QStringLiteral("csv"));
    const QString path = ui::messages().saveFileName(QStringLiteral("Salvar CSV"), suggested,
                                                     QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // saveCsv gives no reason, so only the path is shown.
    if (!(m_paged ? saveCsv(*m_paged, path) : saveCsv(m_document, path)))
        ui::showError(QStringLiteral("Não foi possível gravar %1").arg(path));
}

void preview(const Document &document)
{
    PreviewDialog dialog(document);
    // The dialog runs modally through the message service and is destroyed on return.
    ui::messages().execModal(dialog);
}

void preview(std::shared_ptr<PagedDocument> document)
{
    PreviewDialog dialog(std::move(document));
    ui::messages().execModal(dialog);
}

void preview(const Printable &printable)
{
    // A printable with a paged document is previewed page by page; otherwise its whole document is
    // shown.
    if (printable.paged())
        preview(printable.paged());
    else
        preview(printable.whole());
}

} // namespace report
