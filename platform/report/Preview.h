#pragma once
#include "platform/report/Report.h"
#include <QDialog>
#include <QImage>
#include <memory>

class QLabel;
class QComboBox;
class QPainter;
class QPagedPaintDevice;
class QScrollArea;

namespace report {

// Paints one page of a laid-out document on any paint device whose logical
// resolution is dpi, with the page's top left corner at the origin.
void renderPage(const Document &document, int page, QPainter &painter, double dpi);
// The page as an image at a zoom factor (1.0 = 96 dpi).
QImage pageImage(const Document &document, int page, double zoom);
QImage pageImage(const Document &document, const Page &page, double zoom); // a page of document's layout
void renderPage(const Page &page, QPainter &painter, double dpi);
// Prints or exports every page on a paged device (printer, PDF writer); a
// paged document streams, laid out again page by page. Returns the pages.
void renderAll(const Document &document, QPagedPaintDevice &device);
int renderAll(PagedDocument &document, QPagedPaintDevice &device);
// The file name a save suggests: the title with safe characters, in the user's
// documents folder.
QString suggestedFileName(const QString &title, const QString &extension);

// False, with the reason, when the file cannot be written.
// The file takes its name only when whole.
bool savePdf(const Document &document, const QString &path, QString *error = nullptr);
bool savePdf(PagedDocument &document, const QString &path, QString *error = nullptr);

// Modal print preview: page navigation, zoom, print through the system's
// printer dialog, save as PDF or as CSV.
class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewDialog(const Document &document, QWidget *parent = nullptr);
    // Pages laid out as they are shown: the first at once, the rest on demand.
    explicit PreviewDialog(std::shared_ptr<PagedDocument> document, QWidget *parent = nullptr);
    int currentPage() const { return m_page; }
    void showPage(int page);
    void setZoom(double zoom);
    void print();
    void saveAsPdf();
    void saveAsCsv();

private:
    void build();
    const Document &shown() const { return m_paged ? m_paged->document() : m_document; }

    Document m_document;
    std::shared_ptr<PagedDocument> m_paged;
    int m_page = 0;
    double m_zoom = 1.0;
    QScrollArea *m_scroll;
    QLabel *m_image;
    QLabel *m_pageLabel;
    QComboBox *m_zoomBox;
};

// Shows the document in the preview, modally, through the message service.
void preview(const Document &document);
void preview(std::shared_ptr<PagedDocument> document);
void preview(const Printable &printable);

} // namespace report
