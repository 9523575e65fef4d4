#pragma once
#include "platform/data/Dataset.h"
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QRectF>
#include <functional>

// Banded report engine: a report definition (bands of positioned items over a
// dataset) laid out into pages of placed texts and lines. Positions in mm.
namespace report {

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
enum class ItemKind { Text, Field, Expression, Sum, Count, Date, Time, PageNumber, PageCount, Line };

class Context;
using Expression = std::function<QVariant(const Context &)>;

struct Item
{
    ItemKind kind = ItemKind::Text;
    QString name;   // to hide or recolour it from a before-print hook, or to read its value
    QString text;   // the text of a Text item; the prefix of every other kind
    QString field;  // Field and Sum
    Expression expression; // Expression; a Sum of it instead of a field
    QRectF rect;    // within the band, mm
    QString mask;   // "#,##0.00", "####0", "dd/mm/yyyy"...
    Qt::Alignment alignment = Qt::AlignLeft;
    int pointSize = 9;
    bool bold = false;
    QColor color = Qt::black;
    bool visible = true;
    bool shrinkToFit = false; // a text too wide takes a smaller size (down to 6 points) before it is cut
};

// What a before-print hook may change for one printing of a band.
class BandPrint
{
public:
    bool print = true;
    QColor background;
    void hide(const QString &item) { hidden << item; }
    void setColor(const QString &item, const QColor &color) { colors.insert(item, color); }
    QStringList hidden;
    QHash<QString, QColor> colors;
};

struct Band
{
    BandKind kind = BandKind::Detail;
    double height = 5; // mm
    QList<Item> items;
    std::function<void(const Context &, BandPrint &)> beforePrint;
};

struct Group
{
    QString name;
    Expression key; // the group expression; a change starts a new group
    Band header;
    Band footer;
};

// One placed thing of a page: a text in a rectangle, or a line.
struct Placed
{
    QRectF rect; // mm on the page
    QString text;
    QString name;
    BandKind band = BandKind::Detail;
    int printing = 0; // which printing of its band (the lines of one detail row share it)
    int groupLevel = -1;       // a group header's or footer's level, outer group 0
    bool continuation = false; // a group header repeated at the top of a page
    QString uncut;             // the whole text when the printed one was cut to its width
    bool line = false;
    int pointSize = 9;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    QColor background;
};

struct Page
{
    QList<Placed> items;
    QStringList texts() const;
    // Texts of a band kind, top to bottom.
    QStringList texts(BandKind band) const;
    const Placed *find(const QString &text) const;
    const Placed *named(const QString &name) const;
};

struct Document
{
    QString title;
    QPageLayout layout;
    QList<Page> pages;
    QSizeF pageSizeMm() const { return layout.fullRectPoints().size() * (25.4 / 72.0); }
};

// Values a hook or an expression can see while a band is printed.
class Context
{
public:
    data::RowRef row;
    int pageNumber = 0;
    QVariant value(const QString &itemName) const { return values.value(itemName); } // sums and counts so far
    QHash<QString, QVariant> values;
};

class PagedDocument;

class Report
{
public:
    explicit Report(const QString &title = {});

    void setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, const QMarginsF &marginsMm = {10, 10, 10, 10});
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString fontFamily = QStringLiteral("Arial");

    Band &band(BandKind kind); // title, page header, column header, detail, summary, page footer
    Group &addGroup(const QString &name, Expression key); // outer groups first
    QList<Group> &groups() { return m_groups; }

    // Lays the report out into pages over rows already read (the report never
    // opens its source); without rows, the bands that need none.
    Document layout(const data::Dataset &rows) const;
    Document layout() const;

    // Item builders.
    static Item text(const QString &text, QRectF rect, int pointSize = 9, bool bold = false, Qt::Alignment a = Qt::AlignLeft);
    static Item field(const QString &field, QRectF rect, const QString &mask = {}, Qt::Alignment a = Qt::AlignLeft);
    static Item sum(const QString &name, const QString &field, QRectF rect, const QString &mask = QStringLiteral("#,##0.00"));
    static Item count(const QString &name, QRectF rect, const QString &prefix = {});
    static Item expression(const QString &name, Expression e, QRectF rect, const QString &mask = {}, Qt::Alignment a = Qt::AlignLeft);
    static Item system(ItemKind kind, QRectF rect, const QString &prefix = {}, Qt::Alignment a = Qt::AlignLeft);
    static Item line(QRectF rect);

private:
    friend class PagedDocument;
    QString m_title;
    QPageLayout m_layout;
    QHash<int, Band> m_bands;
    QList<Group> m_groups;
};

// A report laid out as its pages are asked for, over rows read a page at a
// time (a dataset with a page size): the first pages show long before the
// last rows are read. Printing and saving stream it: laid out again front to
// back in one pass, each page handed over as it is complete and then dropped.
class PagedDocument
{
public:
    // document: the title and page layout (its pages are not kept); page: the
    // complete page; index: its number from 0.
    using PageSink = std::function<void(const Document &document, const Page &page, int index)>;

    PagedDocument(Report report, std::unique_ptr<data::Dataset> rows);
    ~PagedDocument();
    PagedDocument(const PagedDocument &) = delete;
    PagedDocument &operator=(const PagedDocument &) = delete;

    const Document &document() const; // the pages laid out so far (the last may be unfinished)
    // Lays out until count pages are complete, or all when there are fewer.
    void ensurePages(int count);
    bool finished() const;
    int completePages() const;
    const Document &complete();
    // The whole report, page by page, from its rows read again in one
    // forward-only pass (or, when the preview has read them all, from those);
    // memory holds the page being laid out and its rows. Returns the pages.
    // A report that prints its page count keeps its pages until the end.
    int stream(const PageSink &sink);
    // The page at index, or the last one when index is past the end; *shown
    // gets its index (null: the report has no page). Pages near those laid out
    // are laid out up to it; farther ones are found by one pass that keeps only
    // the pages around it, so the last page of a long report is reached without
    // keeping every page before it.
    const Page *pageAt(int index, int *shown);
    int pageCount() const; // -1 until the end has been reached
    const data::Dataset *rows() const; // what the preview reads its pages from (none: no rows)

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A report ready for the preview: laid out already, or laid out page by page
// as it is read (printed and saved by streaming). Read whole, it is the
// Document of all its pages.
class Printable
{
public:
    Printable(Document document);
    Printable(std::shared_ptr<PagedDocument> paged);
    const std::shared_ptr<PagedDocument> &paged() const { return m_paged; }
    const Document &whole() const; // every page laid out (a paged report reads all its rows)
    operator const Document &() const { return whole(); }
    const QList<Page> &pages() const { return whole().pages; }

private:
    std::shared_ptr<Document> m_document;
    std::shared_ptr<PagedDocument> m_paged;
};

// The report laid out as the preview asks for its pages, over the statement's
// rows read a page at a time; printed and saved in one pass over them. With
// key (columns of the result that tell its rows apart), pages are read after
// the last row's order values (the order completed by the key) instead of by
// an OFFSET that reads every row before the page again.
Printable pagedReport(Report report, data::Connection &connection, const QString &sql, const QVariantMap &params = {},
                      const QStringList &key = {});

// Fields and sums print with these defaults when the item gives no mask.
QString formatItemValue(const QVariant &value, const QString &mask);

} // namespace report
