#pragma once
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldBinder.h"
#include <QDialog>
#include <QKeyCombination>
#include <functional>

class QAction;
class QGridLayout;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace ui {

class NavigatorBar;
class RegisterToolbars;
class RegisterWindow;
class SearchBox;

// One edit box of a register: its objectName, the field, the caption beside it.
// Without a cell the boxes flow one to a line above the grid; with one they
// sit at (row, column pair) of the header above the pages or of the data page.
struct RegisterBox
{
    enum Kind { Line, Date };
    enum Area { Header, DataPage };

    QString name;
    QString field;
    QString caption;
    EditOptions options;
    int width = 0; // fixed width in pixels; 0 stretches
    Kind kind = Line;
    Area area = Header;
    int row = -1;   // -1: flowing
    int column = 0;
};

// A line box "edt" + field, or a date box "dtp" + field, at a cell of the
// header or the data page.
RegisterBox lineBoxAt(RegisterBox::Area area, int row, int column, const QString &caption, const QString &field,
                      const EditOptions &options = {}, int width = 0);
RegisterBox dateBoxAt(RegisterBox::Area area, int row, int column, const QString &caption, const QString &field);

// A button of the main toolbar (Toolbars style).
struct RegisterButton
{
    enum Verb { Insert, Edit, Delete, Refresh, Close, Menu, Other };
    QString caption;
    Verb verb = Other;
    int right = 0;      // position checked in the register's permission group first; 0: none
                        // (Menu: the position that enables the button when the window shows)
    QString focus;      // box focused after Insert or Edit
    std::function<void(RegisterWindow &)> action; // Other
    bool showsData = false; // Insert: turns to the data page
    QString confirm;        // Delete: the question asked first ("Exclusão"); empty: none
    QString menu;           // Menu: the objectName of the button's menu
};

// A search button of the "Listagem" page: the statement with :texto (typed
// text and a trailing %), the message for an empty box.
struct RegisterSearch
{
    QString caption;
    QString sql;
    QString emptyMessage;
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
    std::function<bool(int position)> hasRight;   // the same check, asked without refusing
    int pageSize = 0;                        // rows fetched at a time; 0: all
    QList<RegisterBox> boxes;
    QString grid;                            // the grid's objectName; empty: no grid
    QList<GridColumn> columns;
    Bars bars = Toolbars;
    QList<RegisterButton> buttons;           // Toolbars: the main toolbar, in order
    QStringList navigatorHints;              // NavigatorAndMenus
    Qt::Key cancelKey = Qt::Key_N;           // Ctrl+<key> cancels the edit
    bool datasetKeys = false;                // the register keys (Ctrl+I, Ctrl+A, Ctrl+E...) on the dataset
    bool closeOnCtrlF = false;
    bool gridFirst = false;                  // the grid above the boxes
    QString cancelCaption = QStringLiteral("  Cancelar  ");
    QStringList moves{QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Último")};
    // Pages: the header boxes above a "Listagem" page (the searches and the
    // grid; a double click turns to the data) and a data page of this caption;
    // cancelling an edit turns back to the list.
    QString dataPage;
    QList<RegisterSearch> searches;
    bool searchShowsData = false;
    enum Opening { AtCreation, WhenShown, OnFirstInsert } opening = AtCreation;
};

// A whole register window built from its declaration: toolbars (or the
// navigator with the "&Arquivo"/"&Movimentar" menus), the edit boxes bound to
// the dataset with Enter as Tab, the grid (or the pages), the key commands.
// The dataset is closed when the window closes.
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
    // Pages: turns to the data page.
    void showData();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    // For a derived window's own widgets.
    FieldBinder *binder() const { return m_binder; }
    QGridLayout *headerLayout() const { return m_header; }
    QGridLayout *dataPageLayout() const { return m_dataPage; }
    QMenu *menu(const QString &objectName) const;
    QWidget *field(const QString &field) const { return m_fields.value(field); }

private:
    QWidget *buildBox(const RegisterBox &box, QWidget *parent);
    void buildPages(QVBoxLayout *layout);
    void buildToolbars();
    void buildMenus(class KeyCommands *keys);
    void run(const RegisterButton &button);
    void openIfClosed();

    RegisterDeclaration m_declaration;
    data::Dataset m_dataset;
    FieldBinder *m_binder;
    QHash<QString, QLineEdit *> m_boxes;
    QHash<QString, QWidget *> m_fields; // every bound box by its field
    QTableView *m_grid = nullptr;
    RegisterToolbars *m_toolbars = nullptr;
    NavigatorBar *m_navigator = nullptr;
    QMenuBar *m_menus = nullptr;
    QGridLayout *m_header = nullptr;
    QGridLayout *m_dataPage = nullptr;
    QTabWidget *m_pages = nullptr;
    SearchBox *m_search = nullptr;
};

} // namespace ui
