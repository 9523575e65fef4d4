/*
 * Builds a register dialog entirely from a RegisterDeclaration. The constructor first sets up the
 * dataset and its binder. It then adds either the toolbars or the navigator with menus, and
 * finally the edit boxes, laid out in a form beside a grid or across tab pages. buildBox records
 * each box in m_fields, and line boxes also in m_boxes; later steps such as Enter-as-Tab, button
 * focus and the derived window's accessors read those maps. Toolbar buttons go through run and
 * menu entries through runCommand. The dataset opens at creation, on show or on the first insert,
 * and done closes it.
 */
#include "platform/ui/RegisterWindow.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/Widgets.h"
#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

RegisterBox lineBoxAt(RegisterBox::Area area, int row, int column, const QString &caption, const QString &field,
                      const EditOptions &options, int width)
{
    // Aggregate initialisation follows RegisterBox's field order, and the objectName is "edt" plus
    // the field, so field "NOME" gives "edtNOME".
    return {QStringLiteral("edt") + field, field, caption, options, width, RegisterBox::Line, area, row, column};
}

RegisterBox dateBoxAt(RegisterBox::Area area, int row, int column, const QString &caption, const QString &field)
{
    // Date boxes take no edit options and no fixed width, so they never get setFixedWidth in
    // buildBox.
    return {QStringLiteral("dtp") + field, field, caption, {}, 0, RegisterBox::Date, area, row, column};
}

RegisterWindow::RegisterWindow(data::Connection &connection, RegisterDeclaration declaration, QWidget *parent)
    : QDialog(parent), m_declaration(std::move(declaration)), m_dataset(&connection, m_declaration.dataset)
{
    const RegisterDeclaration &d = m_declaration;
    setObjectName(d.className);
    setWindowTitle(d.title);
    resize(d.size);
    m_dataset.setTableName(d.table);
    m_dataset.setOrderBy(d.orderBy);
    if (d.pageSize > 0)
        m_dataset.setPageSize(d.pageSize);
    m_dataset.setCheckUnchanged(true); // a row another desktop changed meanwhile is not overwritten
    m_binder = new FieldBinder(&m_dataset, this);

    auto *keys = new KeyCommands(this);
    auto *layout = new QVBoxLayout(this);
    // The toolbars are built before the boxes and pages so that buildPages can find the cancel
    // button and hook it.
    if (d.bars == RegisterDeclaration::Toolbars) {
        buildToolbars();
        layout->addWidget(m_toolbars);
        if (d.datasetKeys)
            keys->addDatasetKeys(&m_dataset, d.cancelKey);
    } else {
        m_navigator = new NavigatorBar(&m_dataset, this);
        m_navigator->setHints(d.navigatorHints);
        m_menus = new QMenuBar(this);
        layout->setMenuBar(m_menus);
        layout->addWidget(m_navigator);
        buildMenus(keys);
    }
    if (d.closeOnCtrlF)
        keys->add(Qt::CTRL | Qt::Key_F, [this] { close(); });

    // A non-empty data page caption switches to the tabbed layout. Otherwise the boxes go into a
    // plain form with the grid above or below it, and the grid exists only when its objectName is
    // declared.
    if (!d.dataPage.isEmpty()) {
        buildPages(layout);
    } else {
        auto *boxes = new QFormLayout;
        for (const RegisterBox &b : d.boxes)
            boxes->addRow(b.caption, buildBox(b, this));
        if (!d.grid.isEmpty())
            m_grid = dataGrid(this, d.grid, &m_dataset, d.columns);
        // gridFirst decides only the order in which the widgets are added; the grid gets stretch 1
        // either way, so it takes the spare height.
        if (d.gridFirst && m_grid)
            layout->addWidget(m_grid, 1);
        layout->addLayout(boxes);
        if (!d.gridFirst && m_grid)
            layout->addWidget(m_grid, 1);
    }
    // This runs after every box is built, because only buildBox fills m_fields. The lookup is by
    // field, so two boxes on the same field both resolve to the one inserted last.
    for (const RegisterBox &b : d.boxes)
        enterAsTab(this, m_fields.value(b.field));
    // With OnFirstInsert nothing opens the dataset here or in showEvent; the Insert verb opens it
    // through openIfClosed.
    if (d.opening == RegisterDeclaration::AtCreation)
        runCommand([this] { m_dataset.open(); });
}

QWidget *RegisterWindow::buildBox(const RegisterBox &box, QWidget *parent)
{
    QWidget *widget = nullptr;
    // Only line boxes are stored in m_boxes, so box() and a button's focus name find nothing for a
    // date box; both kinds go into m_fields by field.
    if (box.kind == RegisterBox::Date) {
        auto *date = optionalDateEdit(parent, box.name);
        m_binder->bind(date, box.field);
        widget = date;
    } else {
        QLineEdit *edit = m_binder->addLineEdit(parent, box.name, box.field, box.options);
        m_boxes.insert(box.name, edit);
        widget = edit;
    }
    // A width of 0 leaves the widget free to stretch.
    if (box.width > 0)
        widget->setFixedWidth(box.width);
    m_fields.insert(box.field, widget);
    return widget;
}

// Lays out the header grid above a tab widget. When a grid is declared, the first tab is the
// "Listagem" list; the last tab is always the data page, which is the one showData turns to.
void RegisterWindow::buildPages(QVBoxLayout *layout)
{
    const RegisterDeclaration &d = m_declaration;
    m_header = new QGridLayout;
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcRegistro"));
    if (!d.grid.isEmpty()) {
        auto *list = new QWidget(this);
        auto *l = new QVBoxLayout(list);
        if (!d.searches.isEmpty()) {
            m_search = new SearchBox(QStringLiteral("Digite os Dados para a Consulta:"), list);
            l->addWidget(m_search);
            for (const RegisterSearch &search : d.searches)
                m_search->addButton(search.caption, [this, search] {
                    // typed throws on an empty box, so the reopen and the page turn are skipped.
                    // Typing "SILVA" binds likeText("SILVA") followed by "%" to :texto.
                    const QString typed = m_search->typed(search.emptyMessage);
                    runSearch(m_dataset, search.sql, data::likeText(typed) + QLatin1Char('%'));
                    if (m_declaration.searchShowsData)
                        showData();
                });
        }
        m_grid = dataGrid(list, d.grid, &m_dataset, d.columns);
        l->addWidget(m_grid);
        // A double click on a row turns to the data page.
        connect(m_grid, &QTableView::doubleClicked, this, &RegisterWindow::showData);
        m_pages->addTab(list, QStringLiteral("Listagem"));
    }
    auto *page = new QWidget(this);
    m_dataPage = new QGridLayout;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(m_dataPage);
    pageLayout->addStretch();
    m_pages->addTab(page, d.dataPage);

    // Header boxes are parented to the dialog and placed in m_header; all the others go to the
    // data page.
    FormGrid header(this, m_header);
    FormGrid data(page, m_dataPage);
    for (const RegisterBox &b : d.boxes) {
        const bool onHeader = b.area == RegisterBox::Header;
        QWidget *widget = buildBox(b, onHeader ? static_cast<QWidget *>(this) : page);
        FormGrid &form = onHeader ? header : data;
        // Date boxes are left-aligned in their cell instead of being stretched across it.
        const Qt::Alignment align = b.kind == RegisterBox::Date ? Qt::AlignLeft : Qt::Alignment();
        // A declared row places the box at that cell; row -1 lets FormGrid add it after the
        // previous one.
        if (b.row >= 0)
            form.put(b.row, b.column, b.caption, widget, 1, align);
        else
            form.add(b.caption, widget, 1, align);
    }
    layout->addLayout(m_header);
    layout->addWidget(m_pages, 1);
    // This applies only in Toolbars style. The cancel button is found by its caption, so a
    // cancelCaption that matches no button leaves this unhooked.
    if (m_toolbars)
        if (QPushButton *cancel = m_toolbars->button(d.cancelCaption))
            connect(cancel, &QPushButton::clicked, this, [this] { m_pages->setCurrentIndex(0); });
}

void RegisterWindow::showData()
{
    // The data page is always the last tab; without pages this does nothing.
    if (m_pages)
        m_pages->setCurrentIndex(m_pages->count() - 1);
}

QLineEdit *RegisterWindow::box(const QString &name) const
{
    return m_boxes.value(name);
}

QAction *RegisterWindow::action(const QString &objectName) const
{
    // Searches the whole child tree, so it finds the menu actions as well as any a derived window
    // adds; it gives null when none has that name.
    return findChild<QAction *>(objectName);
}

void RegisterWindow::openIfClosed()
{
    if (!m_dataset.isOpen())
        m_dataset.open();
}

void RegisterWindow::buildToolbars()
{
    // Main buttons come first, in declaration order, then the editing pair and the moves; Menu
    // buttons get their menus only after every button exists.
    m_toolbars = new RegisterToolbars(&m_dataset, this);
    for (const RegisterButton &b : std::as_const(m_declaration.buttons))
        m_toolbars->addMain(b.caption, [this, b] { run(b); });
    m_toolbars->addSaveCancel(QStringLiteral("Salvar"), m_declaration.cancelCaption);
    m_toolbars->addMoves(m_declaration.moves);
    for (const RegisterButton &b : std::as_const(m_declaration.buttons)) {
        if (b.verb != RegisterButton::Menu)
            continue;
        // The menu is parented to its button and carries the declared objectName, so menu() can
        // find it later.
        auto *menu = new QMenu(m_toolbars->button(b.caption));
        menu->setObjectName(b.menu);
        m_toolbars->button(b.caption)->setMenu(menu);
    }
}

QMenu *RegisterWindow::menu(const QString &objectName) const
{
    return findChild<QMenu *>(objectName);
}

void RegisterWindow::run(const RegisterButton &button)
{
    // A Menu button only opens its menu, so clicking it runs nothing.
    if (button.verb == RegisterButton::Menu)
        return;
    // checkRight refuses by throwing, which leaves run before any dataset call.
    if (button.right > 0 && m_declaration.checkRight)
        m_declaration.checkRight(button.right);
    // Looked up before the switch; an unknown name or a date-box name gives null, and the focus
    // does not change.
    QLineEdit *focus = m_boxes.value(button.focus);
    switch (button.verb) {
    case RegisterButton::Insert:
        if (button.showsData)
            showData();
        openIfClosed();
        m_dataset.append();
        break;
    case RegisterButton::Delete:
        // Deleting needs an open dataset with a row, or an edit in progress even in an empty
        // dataset, such as a freshly appended row.
        if (!m_dataset.isOpen() || (m_dataset.isEmpty() && !m_dataset.isEditing()))
            return;
        // An empty confirm text deletes without asking.
        if (button.confirm.isEmpty() || messages().confirm(QStringLiteral("Exclusão"), button.confirm))
            m_dataset.remove();
        return;
    case RegisterButton::Edit:
        if (!m_dataset.isOpen() || m_dataset.isEmpty())
            return;
        m_dataset.edit();
        break;
    case RegisterButton::Refresh:
        if (m_dataset.isOpen())
            m_dataset.refresh();
        return;
    case RegisterButton::Close:
        close();
        return;
    case RegisterButton::Menu:
    case RegisterButton::Other:
        // Menu is caught before the switch, so only Other buttons reach their action here, and
        // only if one was set.
        if (button.action)
            button.action(*this);
        return;
    }
    // Only Insert and Edit fall through to here; every other verb has already returned.
    if (focus)
        focus->setFocus();
}

void RegisterWindow::buildMenus(KeyCommands *keys)
{
    QMenu *arquivo = m_menus->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("mnuArquivo"));
    QMenu *movimentar = m_menus->addMenu(QStringLiteral("&Movimentar"));
    movimentar->setObjectName(QStringLiteral("mnuMovimentar"));
    // Each entry registers its shortcut twice, on the action and in KeyCommands; both paths
    // trigger the action, which runs its work as a command.
    auto entry = [this, keys](QMenu *menu, const QString &name, const QString &caption, QKeyCombination key, const std::function<void()> &work) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(key));
        connect(a, &QAction::triggered, this, [work] { runCommand(work); });
        keys->add(key, [a] { a->trigger(); });
    };
    // The lambdas hold a reference to the member dataset, which stays valid as long as the window
    // does.
    data::Dataset &t = m_dataset;
    QLineEdit *first = m_declaration.boxes.isEmpty() ? nullptr : m_boxes.value(m_declaration.boxes.first().name);
    entry(arquivo, QStringLiteral("actInserir"), QStringLiteral("&Inserir"), Qt::CTRL | Qt::Key_I, [this, &t, first] {
        openIfClosed();
        t.append();
        if (first)
            first->setFocus();
    });
    entry(arquivo, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"), Qt::CTRL | Qt::Key_E, [&t] {
        // This is the same rule as the Delete button: an open dataset with rows, or one being
        // edited.
        if (t.isOpen() && (t.isEditing() || !t.isEmpty()))
            t.remove();
    });
    entry(arquivo, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"), Qt::CTRL | Qt::Key_S, [&t] { t.post(); });
    entry(arquivo, QStringLiteral("actCancelar"), QStringLiteral("Ca&ncelar"), Qt::CTRL | m_declaration.cancelKey, [&t] { t.cancel(); });
    entry(arquivo, QStringLiteral("actAlterar"), QStringLiteral("&Alterar"), Qt::CTRL | Qt::Key_A, [&t] {
        // Unlike the Edit button, this also skips a dataset that is already being edited.
        if (t.isOpen() && !t.isEditing() && !t.isEmpty())
            t.edit();
    });
    arquivo->addSeparator();
    entry(arquivo, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), Qt::CTRL | Qt::Key_F, [this] { close(); });
    entry(movimentar, QStringLiteral("actPrimeiro"), QStringLiteral("&Primeiro"), Qt::CTRL | Qt::Key_F1, [&t] { t.first(); });
    entry(movimentar, QStringLiteral("actAnterior"), QStringLiteral("&Anterior"), Qt::CTRL | Qt::Key_F2, [&t] { t.prior(); });
    entry(movimentar, QStringLiteral("actProximo"), QStringLiteral("&Próximo"), Qt::CTRL | Qt::Key_F3, [&t] { t.next(); });
    entry(movimentar, QStringLiteral("actUltimo"), QStringLiteral("&Último"), Qt::CTRL | Qt::Key_F4, [&t] { t.last(); });
    // The move actions' enabled state is refreshed only as this menu opens, or when updateMoves is
    // called directly.
    connect(movimentar, &QMenu::aboutToShow, this, &RegisterWindow::updateMoves);
}

void RegisterWindow::updateMoves()
{
    // A closed dataset counts as row -1, which disables all four moves.
    const int row = m_dataset.isOpen() ? m_dataset.currentRow() : -1;
    const bool first = row <= 0;
    // With 5 records, row 0 disables first and previous, row 4 disables next and last, and row 2
    // enables all four.
    const bool last = row < 0 || row >= m_dataset.recordCount() - 1;
    for (const char *name : {"actPrimeiro", "actAnterior"})
        if (QAction *a = action(QLatin1String(name)))
            a->setEnabled(!first);
    for (const char *name : {"actProximo", "actUltimo"})
        if (QAction *a = action(QLatin1String(name)))
            a->setEnabled(!last);
}

void RegisterWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each time the window shows, Menu buttons with a right are enabled by asking hasRight,
    // without refusing.
    for (const RegisterButton &b : std::as_const(m_declaration.buttons))
        if (b.verb == RegisterButton::Menu && b.right > 0 && m_declaration.hasRight)
            m_toolbars->button(b.caption)->setEnabled(m_declaration.hasRight(b.right));
    // Each show starts at the first tab, which is the list when there is one.
    if (m_pages)
        m_pages->setCurrentIndex(0);
    if (m_declaration.opening == RegisterDeclaration::WhenShown && !m_dataset.isOpen())
        runCommand([this] { m_dataset.open(); });
    // Focus goes to the search box when the list has searches.
    if (m_search)
        m_search->edit->setFocus();
}

void RegisterWindow::done(int result)
{
    // Resets to the first tab and closes the dataset before the dialog finishes, so the next show
    // starts on the first tab with the dataset closed.
    if (m_pages)
        m_pages->setCurrentIndex(0);
    m_dataset.close();
    QDialog::done(result);
}

} // namespace ui
