/*
 * Lays out a report definition of bands, groups and items over a sequence of rows, producing pages
 * of placed texts and lines in millimetres. Report collects bands and groups and builds Items
 * through small factory methods. Layouter takes one row at a time: it closes and opens group
 * levels as keys change, keeps running sums and counts, and starts a new page when a band would
 * pass the limit above the page footer. Report::layout runs a Layouter to the end in one go.
 * PagedDocument keeps a live Layouter that goes only as far as asked, and stream runs a separate
 * pass that hands pages over as they complete.
 */
#include "platform/report/Report.h"
#include "platform/data/RowStream.h"
#include <limits>
#include <utility>
#include <QFont>
#include <QFontMetricsF>
#include "platform/system/Clock.h"
#include "platform/ui/Format.h"

namespace report {

// Texts of every non-line item, in the order they were placed: band by band, then item by item.
QStringList Page::texts() const
{
    QStringList list;
    for (const Placed &p : items)
        if (!p.line)
            list << p.text;
    return list;
}

QStringList Page::texts(BandKind band) const
{
    // Tops within 0.01 mm of each other count as one row and are ordered left to right. For
    // example, tops 10.000 and 10.005 with lefts 50 and 20 put the item at left 20 first. The
    // stable sort keeps placement order for equal positions.
    QList<const Placed *> chosen;
    for (const Placed &p : items)
        if (!p.line && p.band == band)
            chosen << &p;
    std::stable_sort(chosen.begin(), chosen.end(), [](const Placed *a, const Placed *b) {
        return a->rect.top() < b->rect.top() - 0.01 || (qAbs(a->rect.top() - b->rect.top()) <= 0.01 && a->rect.left() < b->rect.left());
    });
    QStringList list;
    for (const Placed *p : chosen)
        list << p->text;
    return list;
}

// Compares against the placed text, so a text that fitText cut is found only by its shortened
// form. Only the first match on the page is returned.
const Placed *Page::find(const QString &text) const
{
    for (const Placed &p : items)
        if (!p.line && p.text == text)
            return &p;
    return nullptr;
}

// Lines are included here. Field items are named after their field, so a field printed once per
// row is found at its first printing.
const Placed *Page::named(const QString &name) const
{
    for (const Placed &p : items)
        if (p.name == name)
            return &p;
    return nullptr;
}

QString formatItemValue(const QVariant &value, const QString &mask)
{
    return ui::formatValue(value, mask);
}

Report::Report(const QString &title) : m_title(title)
{
    // Every report starts as A4 portrait with setPage's default margins.
    setPage(QPageSize::A4, QPageLayout::Portrait);
}

void Report::setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, const QMarginsF &marginsMm)
{
    m_layout = QPageLayout(QPageSize(size), orientation, marginsMm, QPageLayout::Millimeter);
}

// Asking for a band adds it to m_bands with zero height, so bandOf and bandHeight see it
// afterwards. The returned reference points into the hash, so hold it only until the next band is
// added.
Band &Report::band(BandKind kind)
{
    auto it = m_bands.find(int(kind));
    if (it == m_bands.end()) {
        Band b;
        b.kind = kind;
        b.height = 0;
        it = m_bands.insert(int(kind), b);
    }
    return *it;
}

// A group's position in m_groups is its level, with 0 the outermost: step compares keys from level
// 0 upward.
Group &Report::addGroup(const QString &name, Expression key)
{
    Group g;
    g.name = name;
    g.key = std::move(key);
    g.header.kind = BandKind::GroupHeader;
    g.header.height = 0;
    g.footer.kind = BandKind::GroupFooter;
    g.footer.height = 0;
    m_groups.push_back(g);
    return m_groups.last();
}

Item Report::text(const QString &text, QRectF rect, int pointSize, bool bold, Qt::Alignment a)
{
    Item i;
    i.kind = ItemKind::Text;
    i.text = text;
    i.rect = rect;
    i.pointSize = pointSize;
    i.bold = bold;
    i.alignment = a;
    return i;
}

// The name equals the field, so beforePrint can hide or colour the item, and named() can find it,
// by the field's name.
Item Report::field(const QString &field, QRectF rect, const QString &mask, Qt::Alignment a)
{
    Item i;
    i.kind = ItemKind::Field;
    i.name = field;
    i.field = field;
    i.rect = rect;
    i.mask = mask;
    i.alignment = a;
    return i;
}

// With an empty mask, place formats the sum with #,##0.00.
Item Report::sum(const QString &name, const QString &field, QRectF rect, const QString &mask)
{
    Item i;
    i.kind = ItemKind::Sum;
    i.name = name;
    i.field = field;
    i.rect = rect;
    i.mask = mask;
    i.alignment = Qt::AlignRight;
    return i;
}

// The prefix goes into text and is written before the count.
Item Report::count(const QString &name, QRectF rect, const QString &prefix)
{
    Item i;
    i.kind = ItemKind::Count;
    i.name = name;
    i.text = prefix;
    i.rect = rect;
    return i;
}

Item Report::expression(const QString &name, Expression e, QRectF rect, const QString &mask, Qt::Alignment a)
{
    Item i;
    i.kind = ItemKind::Expression;
    i.name = name;
    i.expression = std::move(e);
    i.rect = rect;
    i.mask = mask;
    i.alignment = a;
    return i;
}

// Used for the Date, Time, PageNumber and PageCount kinds; the prefix is written before the value
// place fills in.
Item Report::system(ItemKind kind, QRectF rect, const QString &prefix, Qt::Alignment a)
{
    Item i;
    i.kind = kind;
    i.text = prefix;
    i.rect = rect;
    i.alignment = a;
    return i;
}

// Only the rect matters; place marks the item as a line and gives it no text.
Item Report::line(QRectF rect)
{
    Item i;
    i.kind = ItemKind::Line;
    i.rect = rect;
    return i;
}

namespace {

// The text cut so that it fits width mm in the report's font (numbers are
// never cut: only texts, which must not run over the next column).
QFontMetricsF reportMetrics(int pointSize, bool bold)
{
    // Widths are measured at 10 pixels to the point, in the same 720-dots-per-inch units that
    // widthLimit returns, so the two compare directly.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pointSize * 10); // 720 dots per inch: 10 px to the point
    font.setBold(bold);
    return QFontMetricsF(font);
}

double widthLimit(double widthMm)
{
    // Millimetres to dots at 720 per inch: 25.4 mm gives 720, and 50 mm gives about 1417.3.
    return widthMm / 25.4 * 720.0;
}

// The largest size, from pointSize down to 6, at which the text fits.
int shrunkSize(const QString &text, int pointSize, bool bold, double widthMm)
{
    int size = pointSize;
    // Stops at 6 points even when the text still does not fit, leaving the rest to fitText.
    while (size > 6 && reportMetrics(size, bold).horizontalAdvance(text) > widthLimit(widthMm))
        --size;
    return size;
}

QString fitText(const QString &text, int pointSize, bool bold, double widthMm)
{
    // Empty text, or a width of zero or less, comes back unchanged.
    if (text.isEmpty() || widthMm <= 0)
        return text;
    const QFontMetricsF metrics = reportMetrics(pointSize, bold);
    const double limit = widthLimit(widthMm);
    if (metrics.horizontalAdvance(text) <= limit)
        return text;
    // Binary search for the longest prefix that fits. low always fits, and mid rounds up, so the
    // loop ends. For 10 characters of which 6 fit: mid 5 fits, mid 8 does not, mid 6 fits, mid 7
    // does not, giving 6. No ellipsis is added.
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) <= limit)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low);
}

// One running figure (a sum or a count item) and the group whose start resets it.
struct Accumulator
{
    int band;       // band id (see Layouter::id)
    int index;      // item index in the band
    Item item;
    int resetLevel; // group level; -1 for the whole report, -2 never
    double value = 0;
};

// Band ids for accumulators: a group footer uses its level (0 or more), the summary uses -1, the
// page footer -2 and every other band -3. A sum in a band that collect never saw has no
// accumulator and prints 0.
enum : int { kSummary = -1, kPageFooter = -2, kOther = -3 };

// Holds m_bands and m_groups by reference, so the Report they come from must outlive the Layouter;
// PagedDocument keeps its report in State for this reason.
class Layouter
{
public:
    using NextRow = std::function<std::optional<data::RowRef>()>;

    Layouter(const Report &report, const QPageLayout &layout, const QHash<int, Band> &bands, const QList<Group> &groups, NextRow next)
        : m_layout(layout), m_bands(bands), m_groups(groups), m_next(std::move(next))
    {
        m_doc.title = report.title();
        m_doc.layout = layout;
        const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
        m_left = paint.left();
        m_right = paint.right();
        m_top = paint.top();
        // Body bands stop above the page footer, which endPage draws at this fixed position.
        m_bottom = paint.bottom() - bandHeight(BandKind::PageFooter);
        // A group footer resets at its own level. reset is only called with levels of 0 or more,
        // so the summary (-1) and page footer (-2) figures run over the whole report.
        for (int level = 0; level < m_groups.size(); ++level)
            collect(m_groups.at(level).footer, level, level);
        collect(bandOf(BandKind::Summary), kSummary, -1);
        collect(bandOf(BandKind::PageFooter), kPageFooter, -2);
        auto counts = [](const Band &b) {
            return std::any_of(b.items.cbegin(), b.items.cend(), [](const Item &i) { return i.kind == ItemKind::PageCount; });
        };
        // True when any band or group header or footer holds a PageCount item. takeCompletePages
        // then withholds pages until finish has filled in the total.
        m_countsPages = std::any_of(m_bands.cbegin(), m_bands.cend(), counts)
                        || std::any_of(m_groups.cbegin(), m_groups.cend(), [&](const Group &g) { return counts(g.header) || counts(g.footer); });
    }

    Document run()
    {
        begin();
        advance(std::numeric_limits<int>::max());
        return m_doc;
    }

    // Incremental layout: begin, then advance until enough pages are complete.
    void begin() { startPage(); }
    bool finished() const { return m_finished; }
    const Document &document() const { return m_doc; }
    // Until finish, the last page is still open. For example, 3 held pages before finishing give 2
    // complete. Pages already taken are not counted.
    int completePages() const { return int(m_doc.pages.size()) - (m_finished ? 0 : 1); }

    // pages is a number of complete pages held in m_doc. Each turn places one row or finishes.
    // Without a NextRow the layout finishes at once, with only the page, title, column-header and
    // summary bands.
    void advance(int pages)
    {
        while (!m_finished && completePages() < pages) {
            if (std::optional<data::RowRef> row = m_next ? m_next() : std::nullopt)
                step(*row);
            else
                finish();
        }
    }

    // Hands over the complete pages laid out so far; the page numbers go on.
    // A report that prints its page count keeps its pages until the count is known.
    QList<Page> takeCompletePages()
    {
        // finish writes page totals into earlier pages by their index in m_doc.pages, so with a
        // page count those pages must stay put. They all come out together at the end.
        if (m_countsPages && !m_finished)
            return {};
        const int complete = completePages();
        QList<Page> taken(std::make_move_iterator(m_doc.pages.begin()), std::make_move_iterator(m_doc.pages.begin() + complete));
        m_doc.pages.erase(m_doc.pages.begin(), m_doc.pages.begin() + complete);
        // Keeps pageNumber counting on after the handed-over pages are dropped.
        m_pagesTaken += complete;
        return taken;
    }

private:
    void step(const data::RowRef &row)
    {
        const bool first = m_rowsPlaced++ == 0;
        QVariantList keys;
        for (const Group &g : m_groups) {
            Context c;
            c.row = row;
            // A group without a key yields a null value, which never changes, so it never breaks.
            keys << (g.key ? g.key(c) : QVariant());
        }
        // changed is the outermost level whose key differs from the previous row; the group count
        // means no level changed. The first row opens every level.
        int changed = first ? 0 : int(m_groups.size());
        for (int level = 0; !first && level < m_groups.size(); ++level) {
            if (keys.at(level) != m_previous.at(level)) {
                changed = level;
                break;
            }
        }
        // Footers close innermost first, down to the changed level. They use the previous row, so
        // their fields show the group's last row.
        if (!first)
            for (int level = int(m_groups.size()) - 1; level >= changed; --level) {
                place(m_groups.at(level).footer, m_last, true, level, level);
                m_open = level;
            }
        // Headers open outermost first. Figures reset before the header prints. m_open is the
        // header's own level while it prints, so a page break inside it repeats only the outer
        // headers.
        for (int level = changed; level < m_groups.size(); ++level) {
            reset(level);
            m_open = level;
            place(m_groups.at(level).header, row, true, kOther, level);
            m_open = level + 1;
        }
        // A detail suppressed by beforePrint adds nothing to the figures. A report without a
        // detail band still accumulates, because place returns true for an empty band.
        if (place(bandOf(BandKind::Detail), row))
            accumulate(row);
        m_previous = keys;
        m_last = row;
    }

    void finish()
    {
        // Open groups close only if some row was placed. The summary then uses the last row, or an
        // empty row when there were none.
        if (m_rowsPlaced > 0)
            for (int level = int(m_groups.size()) - 1; level >= 0; --level) {
                place(m_groups.at(level).footer, m_last, true, level, level);
                m_open = level;
            }
        place(bandOf(BandKind::Summary), m_last, true, kSummary);
        endPage();
        // By now pageNumber() is the total page count. It is appended to each PageCount item's
        // prefix, at the page and item index recorded in place.
        for (const auto &fix : std::as_const(m_pageCounts))
            m_doc.pages[fix.first].items[fix.second].text += QString::number(pageNumber());
        m_finished = true;
    }

    Band bandOf(BandKind kind) const
    {
        // A band the report does not have takes no room (a default band is 5 mm high).
        Band b = m_bands.value(int(kind), Band{kind, 0, {}, {}});
        b.kind = kind;
        return b;
    }
    // A missing band has height 0, so a report without a page footer uses the whole paint rect.
    double bandHeight(BandKind kind) const { return m_bands.contains(int(kind)) ? m_bands.value(int(kind)).height : 0; }
    int pageNumber() const { return m_pagesTaken + int(m_doc.pages.size()); } // of the page being laid out

    // Only Sum and Count items get an accumulator, found later by band id and item index.
    void collect(const Band &band, int id, int resetLevel)
    {
        for (int i = 0; i < band.items.size(); ++i) {
            const Item &item = band.items.at(i);
            if (item.kind == ItemKind::Sum || item.kind == ItemKind::Count)
                m_acc.push_back({id, i, item, resetLevel});
        }
    }
    // Restarting level 1 clears the figures of footers at levels 1 and deeper. It leaves level 0,
    // the summary and the page footer alone.
    void reset(int level)
    {
        for (Accumulator &a : m_acc)
            if (a.resetLevel >= level)
                a.value = 0;
    }
    // Every figure sees every detail row; reset limits each to its group. A Sum adds its
    // expression if it has one, otherwise the row's field. A value that is not a number adds 0.
    void accumulate(const data::RowRef &row)
    {
        Context c;
        c.row = row;
        for (Accumulator &a : m_acc) {
            if (a.item.kind == ItemKind::Count)
                a.value += 1.0;
            else
                a.value += (a.item.expression ? a.item.expression(c) : row.value(a.item.field)).toDouble();
        }
    }
    double accumulated(int band, int index) const
    {
        for (const Accumulator &a : m_acc)
            if (a.band == band && a.index == index)
                return a.value;
        return 0;
    }
    // Named figures are exposed by item name, so expressions and beforePrint can read running sums
    // and counts.
    Context context(const data::RowRef &row) const
    {
        Context c;
        c.row = row;
        c.pageNumber = pageNumber();
        for (const Accumulator &a : m_acc)
            if (!a.item.name.isEmpty())
                c.values.insert(a.item.name, a.value);
        return c;
    }

    // The page is pushed before the bands, so pageNumber counts it. The title prints only when the
    // overall page number is 1. These bands cannot break, so placing them never starts another
    // page.
    void startPage()
    {
        m_doc.pages.push_back(Page());
        m_y = m_top;
        place(bandOf(BandKind::PageHeader), m_current.value_or(data::RowRef()), false);
        if (pageNumber() == 1)
            place(bandOf(BandKind::Title), data::RowRef(), false);
        place(bandOf(BandKind::ColumnHeader), m_current.value_or(data::RowRef()), false);
    }

    void endPage()
    {
        const Band footer = bandOf(BandKind::PageFooter);
        // A page footer of zero height is not drawn, even if it has items.
        if (footer.height > 0) {
            m_y = m_bottom;
            place(footer, m_current.value_or(data::RowRef()), false, kPageFooter);
        }
    }

    // Places a band at the cursor, moving to a new page when it does not fit.
    bool place(const Band &band, const data::RowRef &row, bool mayBreak = true, int id = kOther, int groupLevel = -1)
    {
        if (band.height <= 0 && band.items.isEmpty())
            return true;
        // Set before any break, so the new page's header bands show the row that caused it.
        m_current = row;
        Context ctx = context(row);
        BandPrint print;
        if (band.beforePrint)
            band.beforePrint(ctx, print);
        if (!print.print)
            return false;
        // The 0.001 mm tolerance lets a band that ends exactly at the bottom fit despite rounding.
        // For example, m_y 270 plus height 7 against a bottom of 277 stays on the page.
        if (mayBreak && m_y + band.height > m_bottom + 0.001) {
            endPage();
            startPage();
            // Groups that go on from the previous page repeat their headers.
            for (int level = 0; level < m_open; ++level)
                placeContinuation(m_groups.at(level).header, row, level);
            // The page number changed with the break, so the context is rebuilt for the band's
            // expressions.
            ctx = context(row);
        }
        Page &page = m_doc.pages.last();
        ++m_printings;
        for (int index = 0; index < band.items.size(); ++index) {
            const Item &item = band.items.at(index);
            // Only named items can be hidden through beforePrint.
            if (!item.visible || (!item.name.isEmpty() && print.hidden.contains(item.name)))
                continue;
            Placed p;
            // Item rects are relative to the band: they are shifted by the left margin and the
            // cursor.
            p.rect = item.rect.translated(m_left, m_y);
            if (p.rect.right() > m_right) // nothing runs past the right margin
                p.rect.setRight(std::max(p.rect.left(), m_right));
            p.name = item.name;
            p.band = band.kind;
            p.printing = m_printings;
            p.groupLevel = groupLevel;
            p.pointSize = item.pointSize;
            p.bold = item.bold;
            p.alignment = item.alignment;
            p.color = print.colors.value(item.name, item.color);
            p.background = print.background;
            switch (item.kind) {
            case ItemKind::Line:
                p.line = true;
                break;
            case ItemKind::Text:
                p.text = item.text;
                break;
            case ItemKind::Field:
                p.text = item.text + formatItemValue(row.value(item.field), item.mask);
                break;
            case ItemKind::Expression:
                p.text = item.text + formatItemValue(item.expression ? item.expression(ctx) : QVariant(), item.mask);
                break;
            case ItemKind::Sum:
                p.text = item.text + ui::formatFloat(item.mask.isEmpty() ? QStringLiteral("#,##0.00") : item.mask, accumulated(id, index));
                break;
            case ItemKind::Count:
                p.text = item.text + (item.mask.isEmpty() ? QString::number(qint64(accumulated(id, index)))
                                                          : ui::formatFloat(item.mask, accumulated(id, index)));
                break;
            case ItemKind::Date:
                p.text = item.text + ui::formatDate(sys::today());
                break;
            case ItemKind::Time:
                p.text = item.text + sys::timeOfDay().toString(QStringLiteral("HH:mm:ss"));
                break;
            case ItemKind::PageNumber:
                p.text = item.text + QString::number(pageNumber());
                break;
            case ItemKind::PageCount:
                p.text = item.text;
                // The item's index is the size before the push_back below. finish appends the
                // total to it.
                m_pageCounts.push_back({int(m_doc.pages.size()) - 1, int(page.items.size())});
                break;
            }
            // Field and expression items with a mask count as numbers and are never shrunk or cut.
            // Other texts shrink first, then are cut to the rect width, with uncut keeping the
            // full text.
            if (item.kind == ItemKind::Text || item.kind == ItemKind::Field || item.kind == ItemKind::Expression) {
                const bool number = item.kind != ItemKind::Text && !item.mask.isEmpty();
                if (!number && item.shrinkToFit)
                    p.pointSize = shrunkSize(p.text, p.pointSize, p.bold, p.rect.width());
                if (!number) {
                    const QString fitted = fitText(p.text, p.pointSize, p.bold, p.rect.width());
                    if (fitted.size() != p.text.size())
                        p.uncut = std::exchange(p.text, fitted);
                }
            }
            page.items.push_back(p);
        }
        // The cursor moves by the band's height even when items were hidden.
        m_y += band.height;
        return true;
    }

    // The header is placed without breaking and all its items are marked as continuation. The
    // continuation suffix goes on the last non-empty text among them.
    void placeContinuation(const Band &header, const data::RowRef &row, int level)
    {
        Page &page = m_doc.pages.last();
        const qsizetype before = page.items.size();
        place(header, row, false, kOther, level);
        for (qsizetype i = before; i < page.items.size(); ++i)
            page.items[i].continuation = true;
        for (qsizetype i = page.items.size() - 1; i >= before; --i) {
            if (!page.items.at(i).line && !page.items.at(i).text.isEmpty()) {
                page.items[i].text += QStringLiteral(" (continuação)");
                break;
            }
        }
    }

    QPageLayout m_layout;
    const QHash<int, Band> &m_bands;
    const QList<Group> &m_groups;
    NextRow m_next;
    bool m_countsPages = false; // some band prints the page count
    int m_pagesTaken = 0;       // pages handed over and dropped
    int m_open = 0; // group levels whose header is printed and footer not yet
    Document m_doc;
    int m_printings = 0; // band printings so far: the items of one printing share its number
    double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0, m_y = 0;
    QList<Accumulator> m_acc;
    // Pairs of page index and item index whose text waits for the page total.
    QList<QPair<int, int>> m_pageCounts;
    // Row of the most recently placed band, used for header and footer bands at page breaks.
    std::optional<data::RowRef> m_current;
    qint64 m_rowsPlaced = 0;
    bool m_finished = false;
    // Group keys of the previous row, compared in step.
    QVariantList m_previous;
    data::RowRef m_last;
};

} // namespace

namespace {

// The rows of a dataset in order, reading its further pages as they are reached.
Layouter::NextRow rowsOf(data::Dataset *dataset)
{
    // A null or closed dataset yields no rows. At the end of the loaded records, one more fetch is
    // tried before stopping.
    return [dataset, row = 0]() mutable -> std::optional<data::RowRef> {
        if (!dataset || !dataset->isOpen())
            return std::nullopt;
        if (row >= dataset->recordCount() && dataset->canFetchMore())
            dataset->fetchMore();
        if (row >= dataset->recordCount())
            return std::nullopt;
        return dataset->rowAt(row++);
    };
}

Layouter::NextRow rowsOf(const data::Dataset &dataset)
{
    // Reads only rows already loaded and never fetches. It keeps a reference, so the dataset must
    // outlive the returned function.
    return [&dataset, row = 0]() mutable -> std::optional<data::RowRef> {
        if (!dataset.isOpen() || row >= dataset.recordCount())
            return std::nullopt;
        return dataset.rowAt(row++);
    };
}

} // namespace

// The report lives here so the live Layouter's references to its bands and groups stay valid.
struct PagedDocument::State
{
    Report report;
    std::unique_ptr<data::Dataset> rows;
    std::unique_ptr<Layouter> layouter;
    int total = -1; // pages, once a pass has reached the end
    // Pages a pass kept beyond those laid out for the preview.
    int keptFirst = 0;
    QList<Page> kept;
};

PagedDocument::PagedDocument(Report report, std::unique_ptr<data::Dataset> rows) : m_state(std::make_unique<State>())
{
    m_state->report = std::move(report);
    m_state->rows = std::move(rows);
    State &st = *m_state;
    // Built over the report stored in State, not the moved-from argument. begin places the first
    // page's opening bands at once.
    st.layouter = std::make_unique<Layouter>(st.report, st.report.m_layout, st.report.m_bands, st.report.m_groups, rowsOf(st.rows.get()));
    st.layouter->begin();
}

PagedDocument::~PagedDocument() = default;

// Pages so far, including the last page, which is still open.
const Document &PagedDocument::document() const
{
    return m_state->layouter->document();
}

void PagedDocument::ensurePages(int count)
{
    m_state->layouter->advance(count);
}

bool PagedDocument::finished() const
{
    return m_state->layouter->finished();
}

int PagedDocument::completePages() const
{
    return m_state->layouter->completePages();
}

// Lays out every remaining row; the live layouter then holds all pages.
const Document &PagedDocument::complete()
{
    m_state->layouter->advance(std::numeric_limits<int>::max());
    return m_state->layouter->document();
}

const Page *PagedDocument::pageAt(int index, int *shown)
{
    // An index within 50 pages of the live layout is reached by advancing it. A farther one is
    // reached by a pass that keeps a window of pages.
    constexpr int kLaidOutAhead = 50; // pages laid out rather than found by a pass
    constexpr int kKeptByAPass = 20;
    State &st = *m_state;
    Layouter &laid = *st.layouter;
    // A negative index becomes 0, and once the total is known an index past the end becomes the
    // last page.
    index = std::max(index, 0);
    if (st.total >= 0)
        index = std::min(index, st.total - 1);
    if (laid.finished() || index - kLaidOutAhead < laid.completePages()) {
        laid.advance(index + 1);
        const int complete = laid.completePages();
        if (laid.finished())
            st.total = complete;
        // Past the end of a finished layout, the last page comes back, and shown reports which
        // one. With no pages at all the result is null.
        if (index < complete || laid.finished()) {
            *shown = std::min(index, complete - 1);
            return complete > 0 ? &laid.document().pages.at(*shown) : nullptr;
        }
    }
    if (index < st.keptFirst || index >= st.keptFirst + st.kept.size()) {
        // The pages up to kKeptByAPass / 2 after index, the last kKeptByAPass of them kept.
        QList<Page> kept;
        int lastKept = -1;
        st.total = stream([&](const Document &, const Page &page, int i) {
            if (qint64(i) > qint64(index) + kKeptByAPass / 2)
                return;
            kept.push_back(page);
            if (kept.size() > kKeptByAPass)
                kept.pop_front();
            lastKept = i;
        });
        st.kept = std::move(kept);
        // For index 100 in a longer report, pages up to 110 are streamed and 91 to 110 kept. If
        // only 95 pages exist, 75 to 94 are kept and the index becomes 94.
        st.keptFirst = lastKept - int(st.kept.size()) + 1;
        index = std::min(index, st.total - 1);
    }
    if (st.kept.isEmpty())
        return nullptr;
    *shown = index;
    // The pointer refers to kept or laid-out pages, so it holds only until the next call that lays
    // out or streams more.
    return &st.kept.at(index - st.keptFirst);
}

int PagedDocument::pageCount() const
{
    // -1 until the live layout finishes or a pass has reached the end.
    return m_state->layouter->finished() ? m_state->layouter->completePages() : m_state->total;
}

const data::Dataset *PagedDocument::rows() const
{
    return m_state->rows.get();
}

int PagedDocument::stream(const PageSink &sink)
{
    State &st = *m_state;
    data::Dataset *dataset = st.rows.get();
    // Rows still on the server are read in one pass; rows all read are gone through.
    std::unique_ptr<data::RowStream> pass;
    Layouter::NextRow next;
    // Rows still unfetched are read by re-running the dataset's statement with its values, without
    // loading them into the dataset. Otherwise the loaded rows are walked. Without a dataset, only
    // the report-level bands print.
    if (dataset && dataset->canFetchMore()) {
        pass = std::make_unique<data::RowStream>(*dataset->connection(), dataset->statement(), dataset->statementValues());
        next = [&pass]() -> std::optional<data::RowRef> { return pass->next() ? std::optional(pass->row()) : std::nullopt; };
    } else if (dataset) {
        next = rowsOf(std::as_const(*dataset));
    }
    // A fresh Layouter, independent of the live one, so a pass leaves the preview's layout
    // untouched.
    Layouter layouter(st.report, st.report.m_layout, st.report.m_bands, st.report.m_groups, std::move(next));
    layouter.begin();
    int pages = 0;
    // Asks for one more complete page each turn and hands over what the layouter releases,
    // numbering pages from 0. With a page count, every page arrives in the last turn.
    do {
        layouter.advance(layouter.completePages() + 1);
        for (const Page &page : layouter.takeCompletePages())
            sink(layouter.document(), page, pages++);
    } while (!layouter.finished());
    return pages;
}

Printable::Printable(Document document) : m_document(std::make_shared<Document>(std::move(document))) {}

Printable::Printable(std::shared_ptr<PagedDocument> paged) : m_paged(std::move(paged)) {}

// A paged document is laid out to its end first. Without either kind of document, a static empty
// one is returned.
const Document &Printable::whole() const
{
    if (m_paged)
        return m_paged->complete();
    static const Document none;
    return m_document ? *m_document : none;
}

Printable pagedReport(Report report, data::Connection &connection, const QString &sql, const QVariantMap &params, const QStringList &key)
{
    // The dataset reads 500 rows at a time and is read-only. It is opened before the PagedDocument
    // takes it, so its constructor can lay out the first page.
    constexpr int kPageRows = 500;
    auto rows = std::make_unique<data::Dataset>(&connection, QStringLiteral("paginas"));
    rows->setSql(sql);
    rows->setKeyFields(key);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        rows->setParam(it.key(), it.value());
    rows->setReadOnly(true);
    rows->setPageSize(kPageRows);
    rows->open();
    return std::make_shared<PagedDocument>(std::move(report), std::move(rows));
}

// Only the rows already loaded in the dataset are laid out.
Document Report::layout(const data::Dataset &rows) const
{
    Layouter layouter(*this, m_layout, m_bands, m_groups, rowsOf(rows));
    return layouter.run();
}

Document Report::layout() const
{
    // With no rows, the layout has the page header, title, column header, summary and page footer,
    // but no detail and no group bands.
    Layouter layouter(*this, m_layout, m_bands, m_groups, {});
    return layouter.run();
}

} // namespace report
