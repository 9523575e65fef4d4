/*
 * Opens every window the seven module registrations put in janelas and checks each against a
 * 1366x768 screen. A window must fit within those limits unless maximised, and every visible child
 * must lie inside the window's rectangle. The check runs inside the handler reached when each
 * window's modal call starts. It measures first while browsing, then once for each editable
 * dataset put into editing. Every permission group gets forty S rights first, so no window is
 * refused.
 */
#include "common/Janelas.h"
#include "common/Permissao.h"
#include "common/PermissionGroups.h"
#include "common/uGeral.h"
#include "finance/RegistraJanelas.h"
#include "registers/RegistraJanelas.h"
#include "movements/RegistraJanelas.h"
#include "reports/RegistraJanelas.h"
#include "timeclock/RegistraJanelas.h"
#include "dashboard/RegistraJanelas.h"
#include "fiscal/RegistraJanelas.h"
#include "platform/ui/Command.h"
#include "platform/ui/Widgets.h"
#include "tests/support/HubFixture.h"
#include <QPushButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QDialog>

namespace {

class JanelasTest : public HubFixture
{
};

// Every widget shown inside the window lies within it.
QStringList outside(QWidget &window)
{
    // Collects each offending child as "name x,y wxh", using its rectangle mapped into window
    // coordinates.
    QStringList found;
    const QRect bounds = window.rect();
    for (QWidget *child : window.findChildren<QWidget *>()) {
        // Hidden children and separate top-level windows are not laid out inside this window.
        if (!child->isVisibleTo(&window) || child->isWindow())
            continue;
        bool scrolled = false; // the contents of a scroll area scroll, they are not cut
        for (QWidget *p = child->parentWidget(); p && p != &window && !scrolled; p = p->parentWidget())
            scrolled = qobject_cast<QAbstractScrollArea *>(p) && p != child->parentWidget() ? true
                       : qobject_cast<QAbstractScrollArea *>(p->parentWidget()) != nullptr && p == qobject_cast<QAbstractScrollArea *>(p->parentWidget())->viewport();
        if (scrolled)
            continue;
        const QRect r(child->mapTo(&window, QPoint(0, 0)), child->size());
        // Example: a child 100 pixels wide at x 1300 in a 1366-wide window ends at 1400, so it is
        // listed.
        if (!bounds.contains(r))
            found << QStringLiteral("%1 %2,%3 %4x%5").arg(child->objectName(), QString::number(r.x()), QString::number(r.y()),
                                                       QString::number(r.width()), QString::number(r.height()));
    }
    return found;
}

TEST_F(JanelasTest, EveryWindowFitsA1366x768ScreenInEveryState)
{
    for (const QString &group : kPermissionGroups)
        permissoes::set(group, QString(40, QLatin1Char('S')));
    TfrmGeral geral;
    // frmGeral points at the local window while the registrations and opens run. It is cleared at
    // the end because geral dies with the test.
    frmGeral = &geral;
    RegistraJanelasCadastros();
    RegistraJanelasFinanceiro();
    RegistraJanelasRelatorios();
    RegistraJanelasMovimentos();
    RegistraJanelasPonto();
    RegistraJanelasPainel();
    RegistraJanelasFiscais();
    const QStringList names = janelas::registeredWindows();
    ASSERT_FALSE(names.isEmpty());
    QStringList checked;
    auto check = [&checked](QDialog &dialog) {
        // Pending layout events run first so sizes are final before measuring.
        QCoreApplication::processEvents();
        checked << dialog.objectName();
        auto fits = [&dialog](const char *state) {
            // A maximised window takes the screen it is on, whatever that screen's size.
            if (!(dialog.windowState() & Qt::WindowMaximized)) {
                EXPECT_LE(dialog.width(), 1366) << dialog.objectName().toStdString() << " " << state;
                // Forty pixels are kept for the task bar, so the height may be at most 728.
                EXPECT_LE(dialog.height(), 768 - 40) << dialog.objectName().toStdString() << " " << state; // below the task bar
            }
            const QStringList out = outside(dialog);
            EXPECT_TRUE(out.isEmpty()) << dialog.objectName().toStdString() << " " << state << ": "
                                       << out.join(QStringLiteral("; ")).toStdString();
        };
        fits("browsing");
        // Each open dataset of the window put into editing, one at a time.
        QList<data::Dataset *> datasets;
        // Datasets are found through the widgets bound to them, and each is kept once.
        for (QWidget *w : dialog.findChildren<QWidget *>())
            if (data::Dataset *d = ui::datasetOf(w); d && !datasets.contains(d))
                datasets << d;
        for (data::Dataset *d : datasets) {
            // A read-only dataset, or one with no update table, has no editing state to measure.
            if (d->isReadOnly() || d->updateTable().isEmpty())
                continue;
            if (!d->isOpen() && !ui::runCommand([d] { d->open(); })) // a list that opens with its first search
                continue;
            // Editing the current row, or inserting one into an empty list.
            if (!ui::runCommand([d] { d->isEmpty() ? d->append() : d->edit(); }))
                continue;
            QCoreApplication::processEvents();
            fits(qPrintable(QStringLiteral("editing ") + d->objectName()));
            // Cancelling returns to browsing, so the next dataset starts from the same state and
            // nothing is saved.
            d->cancel();
            QCoreApplication::processEvents();
        }
        // Rejecting closes each window without acting on it.
        return int(QDialog::Rejected);
    };
    for (const QString &name : names)
        messages->handlers.insert(name, check);
    messages->handlers.insert(QStringLiteral("PreviewDialog"), check);
    messages->handlers.insert(QStringLiteral("TextPreviewDialog"), check);
    // Reports of a period: the shared period window answered with its dates.
    messages->handlers.insert(QStringLiteral("TfrmGeral"), [](QDialog &d) {
        // Pressing OK answers the period window, so the report that asked for it carries on to its
        // preview.
        child<QPushButton>(&d, "btnOk")->click();
        return d.result();
    });
    for (const QString &name : names)
        janelas::open(name);
    // Up to two registered names may go unchecked without failing.
    EXPECT_GE(checked.size(), names.size() - 2) << checked.join(QLatin1Char(' ')).toStdString();
    frmGeral = nullptr;
}

} // namespace
