#pragma once
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldBinder.h"
#include <QDialog>
#include <QKeyCombination>
#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTableView;

namespace ui {

class NavigatorBar;
class RegisterToolbars;
class RegisterWindow;

// One edit box of a register: its objectName, the field, the caption beside it.
struct RegisterBox
{
    QString name;
    QString field;
    QString caption;
    EditOptions options;
    int width = 0; // fixed width in pixels; 0 stretches
};

// A button of the main toolbar (Toolbars style).
struct RegisterButton
{
    enum Verb { Insert, Edit, Refresh, Close, Other };
    QString caption;
    Verb verb = Other;
    int right = 0;      // position checked in the register's permission group first; 0: none
    QString focus;      // box focused after Insert or Edit
    std::function<void(RegisterWindow &)> action; // Other
};

// What a register is: everything its window needs, declared.
struct RegisterDeclaration
{
    enum Bars { Toolbars, NavigatorAndMenus };

    QString className;
    QString title;
    QSize size{560, 460};
    QString table;
    QString orderBy;
    QString dataset;                         // the dataset's objectName ("tbGrupo")
    std::function<void(int position)> checkRight; // the store's permission check; throws to refuse
    QList<RegisterBox> boxes;
    QString grid;                            // the grid's objectName
    QList<GridColumn> columns;
    Bars bars = Toolbars;
    QList<RegisterButton> buttons;           // Toolbars: the main toolbar, in order
    QStringList navigatorHints;              // NavigatorAndMenus
    Qt::Key cancelKey = Qt::Key_N;           // Ctrl+<key> cancels the edit
    bool datasetKeys = false;                // the register keys (Ctrl+I, Ctrl+A, Ctrl+E...) on the dataset
    bool closeOnCtrlF = false;
    bool gridFirst = false;                  // the grid above the boxes
    enum Opening { AtCreation, WhenShown, OnFirstInsert } opening = AtCreation;
};

// A whole register window built from its declaration: toolbars (or the
// navigator with the "&Arquivo"/"&Movimentar" menus), the edit boxes bound to
// the dataset with Enter as Tab, the grid, the key commands. The dataset is
// closed when the window closes.
class RegisterWindow : public QDialog
{
    Q_OBJECT
public:
    RegisterWindow(data::Connection &connection, RegisterDeclaration declaration, QWidget *parent = nullptr);

    data::Dataset &dataset() { return m_dataset; }
    QLineEdit *box(const QString &name) const;
    QTableView *grid() const { return m_grid; }
    RegisterToolbars *toolbars() const { return m_toolbars; }
    NavigatorBar *navigator() const { return m_navigator; }
    QAction *action(const QString &objectName) const;
    // Enables the moves by the current row, as when "&Movimentar" opens.
    void updateMoves();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildToolbars();
    void buildMenus(class KeyCommands *keys);
    void run(const RegisterButton &button);
    void openIfClosed();

    RegisterDeclaration m_declaration;
    data::Dataset m_dataset;
    QHash<QString, QLineEdit *> m_boxes;
    QTableView *m_grid = nullptr;
    RegisterToolbars *m_toolbars = nullptr;
    NavigatorBar *m_navigator = nullptr;
    QMenuBar *m_menus = nullptr;
};

} // namespace ui
