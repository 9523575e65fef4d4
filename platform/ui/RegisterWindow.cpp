#include "platform/ui/RegisterWindow.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/RegisterToolbars.h"
#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

RegisterWindow::RegisterWindow(data::Connection &connection, RegisterDeclaration declaration, QWidget *parent)
    : QDialog(parent), m_declaration(std::move(declaration)), m_dataset(&connection, m_declaration.dataset)
{
    const RegisterDeclaration &d = m_declaration;
    setObjectName(d.className);
    setWindowTitle(d.title);
    resize(d.size);
    m_dataset.setTableName(d.table);
    m_dataset.setOrderBy(d.orderBy);
    m_dataset.setCheckUnchanged(true); // a row another desktop changed meanwhile is not overwritten

    auto *binder = new FieldBinder(&m_dataset, this);
    auto *boxes = new QFormLayout;
    QList<QWidget *> order;
    for (const RegisterBox &b : d.boxes) {
        QLineEdit *edit = binder->addLineEdit(this, b.name, b.field, b.options);
        if (b.width > 0)
            edit->setFixedWidth(b.width);
        boxes->addRow(b.caption, edit);
        m_boxes.insert(b.name, edit);
        order << edit;
    }
    for (QWidget *w : std::as_const(order))
        enterAsTab(this, w);
    m_grid = dataGrid(this, d.grid, &m_dataset, d.columns);

    auto *keys = new KeyCommands(this);
    auto *layout = new QVBoxLayout(this);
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
    if (d.gridFirst) {
        layout->addWidget(m_grid, 1);
        layout->addLayout(boxes);
    } else {
        layout->addLayout(boxes);
        layout->addWidget(m_grid, 1);
    }
    if (d.opening == RegisterDeclaration::AtCreation)
        runCommand([this] { m_dataset.open(); });
}

QLineEdit *RegisterWindow::box(const QString &name) const
{
    return m_boxes.value(name);
}

QAction *RegisterWindow::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

void RegisterWindow::openIfClosed()
{
    if (!m_dataset.isOpen())
        m_dataset.open();
}

void RegisterWindow::buildToolbars()
{
    m_toolbars = new RegisterToolbars(&m_dataset, this);
    for (const RegisterButton &b : std::as_const(m_declaration.buttons))
        m_toolbars->addMain(b.caption, [this, b] { run(b); });
    m_toolbars->addSaveCancel(QStringLiteral("Salvar"), QStringLiteral("  Cancelar  "));
    m_toolbars->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Último")});
}

void RegisterWindow::run(const RegisterButton &button)
{
    if (button.right > 0 && m_declaration.checkRight)
        m_declaration.checkRight(button.right);
    QLineEdit *focus = m_boxes.value(button.focus);
    switch (button.verb) {
    case RegisterButton::Insert:
        openIfClosed();
        m_dataset.append();
        break;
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
    case RegisterButton::Other:
        if (button.action)
            button.action(*this);
        return;
    }
    if (focus)
        focus->setFocus();
}

void RegisterWindow::buildMenus(KeyCommands *keys)
{
    QMenu *arquivo = m_menus->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("mnuArquivo"));
    QMenu *movimentar = m_menus->addMenu(QStringLiteral("&Movimentar"));
    movimentar->setObjectName(QStringLiteral("mnuMovimentar"));
    auto entry = [this, keys](QMenu *menu, const QString &name, const QString &caption, QKeyCombination key, const std::function<void()> &work) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(key));
        connect(a, &QAction::triggered, this, [work] { runCommand(work); });
        keys->add(key, [a] { a->trigger(); });
    };
    data::Dataset &t = m_dataset;
    QLineEdit *first = m_declaration.boxes.isEmpty() ? nullptr : m_boxes.value(m_declaration.boxes.first().name);
    entry(arquivo, QStringLiteral("actInserir"), QStringLiteral("&Inserir"), Qt::CTRL | Qt::Key_I, [this, &t, first] {
        openIfClosed();
        t.append();
        if (first)
            first->setFocus();
    });
    entry(arquivo, QStringLiteral("actExcluir"), QStringLiteral("&Excluir"), Qt::CTRL | Qt::Key_E, [&t] {
        if (t.isOpen() && (t.isEditing() || !t.isEmpty()))
            t.remove();
    });
    entry(arquivo, QStringLiteral("actSalvar"), QStringLiteral("&Salvar"), Qt::CTRL | Qt::Key_S, [&t] { t.post(); });
    entry(arquivo, QStringLiteral("actCancelar"), QStringLiteral("Ca&ncelar"), Qt::CTRL | m_declaration.cancelKey, [&t] { t.cancel(); });
    entry(arquivo, QStringLiteral("actAlterar"), QStringLiteral("&Alterar"), Qt::CTRL | Qt::Key_A, [&t] {
        if (t.isOpen() && !t.isEditing() && !t.isEmpty())
            t.edit();
    });
    arquivo->addSeparator();
    entry(arquivo, QStringLiteral("actFechar"), QStringLiteral("&Fechar"), Qt::CTRL | Qt::Key_F, [this] { close(); });
    entry(movimentar, QStringLiteral("actPrimeiro"), QStringLiteral("&Primeiro"), Qt::CTRL | Qt::Key_F1, [&t] { t.first(); });
    entry(movimentar, QStringLiteral("actAnterior"), QStringLiteral("&Anterior"), Qt::CTRL | Qt::Key_F2, [&t] { t.prior(); });
    entry(movimentar, QStringLiteral("actProximo"), QStringLiteral("&Próximo"), Qt::CTRL | Qt::Key_F3, [&t] { t.next(); });
    entry(movimentar, QStringLiteral("actUltimo"), QStringLiteral("&Último"), Qt::CTRL | Qt::Key_F4, [&t] { t.last(); });
    connect(movimentar, &QMenu::aboutToShow, this, &RegisterWindow::updateMoves);
}

void RegisterWindow::updateMoves()
{
    const int row = m_dataset.isOpen() ? m_dataset.currentRow() : -1;
    const bool first = row <= 0;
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
    if (m_declaration.opening == RegisterDeclaration::WhenShown && !m_dataset.isOpen())
        runCommand([this] { m_dataset.open(); });
}

void RegisterWindow::done(int result)
{
    m_dataset.close();
    QDialog::done(result);
}

} // namespace ui
