#pragma once
#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QLabel;

// Text-mode printing by line and column (the dot-matrix way): a grid of
// characters per page, 1-based lines and columns.
namespace textprint {

// Styles combine: DoubleWidth | Italic is an expanded italic text.
enum class Style { Plain = 0, DoubleWidth = 1, Italic = 2 };
constexpr Style operator|(Style a, Style b)
{
    return Style(int(a) | int(b));
}
constexpr bool hasStyle(Style value, Style flag)
{
    return (int(value) & int(flag)) != 0;
}

class TextDocument
{
public:
    // linesPerPage 0: the page grows to the last line used.
    TextDocument(int columns, int linesPerPage, int charsPerInch = 12);

    int columns() const { return m_columns; }
    int linesPerPage() const { return m_linesPerPage; }
    int charsPerInch() const { return m_cpi; }
    void setTransliterate(bool on) { m_transliterate = on; }

    // Writes on the current page.
    void text(int line, int column, const QString &text, Style style = Style::Plain);
    // A text cut to a field of width columns starting at column.
    void field(int line, int column, int width, const QString &text, Style style = Style::Plain);
    // A number right-aligned in a field as wide as the mask, starting at column.
    // A number never loses a digit: a longer one extends to the left, over the
    // blank or text before the field, and still ends where the field ends.
    void number(int line, int column, double value, const QString &mask, Style style = Style::Plain);
    // A text centred on a column, never starting before column 1.
    void centered(int line, int column, const QString &text, Style style = Style::Plain);
    // A rule of one character from column to column + length - 1 (length 0: to the last column).
    void rule(int line, QChar character = QLatin1Char('='), int column = 1, int length = 0);

    void newPage();
    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return int(m_pages.size()); }
    bool pageIsEmpty() const;

    // The exact grid of a page (0-based): one string per line, at least `columns` wide.
    QStringList pageLines(int page) const;
    // Every page as text, pages separated by form feeds.
    QString plainText() const;
    // The bytes for a raw text printer (ESC/P codes for pitch, expanded and italic).
    QByteArray printerData() const;

    static QString transliterate(const QString &text);

private:
    struct Cell
    {
        QChar ch = QLatin1Char(' ');
        Style style = Style::Plain;
    };
    using Grid = QVector<QVector<Cell>>;
    void put(int line, int column, const QString &text, Style style);
    Grid &page() { return m_pages.last(); }

    int m_columns;
    int m_linesPerPage;
    int m_cpi;
    bool m_transliterate = false;
    QVector<Grid> m_pages;
};

// Preview of a text document: monospace page image, page navigation,
// printing to the configured printer (raw, through the system's queue) and
// saving the text.
class TextPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    TextPreviewDialog(const TextDocument &document, const QString &printerName, QWidget *parent = nullptr);
    void showPage(int page);
    int currentPage() const { return m_page; }
    bool print();
    void save();

private:
    TextDocument m_document;
    QString m_printer;
    int m_page = 0;
    QLabel *m_text;
    QLabel *m_pageLabel;
};

// Shows the preview modally through the message service.
void preview(const TextDocument &document, const QString &printerName);

} // namespace textprint
