#pragma once
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ui {

// A look-up over a dataset of the window that opened it, with incremental
// search: each change of the box moves to the first row, in the list's
// order, whose code (case-sensitive) or description (any case) begins with
// the text. "Localizar Por:" chooses the column and re-sorts by it. Letters
// against a numeric code beep, show "Caracter Inválido" and empty the box.
class LookupWindow : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        QString className;
        QString title;
        QString header;
        QList<GridColumn> columns;
        QString codeItem;        // first item of "Localizar Por:"
        QString descriptionItem; // second item
        QString codeField;
        QString descriptionField;
        int startItem = 0;             // the item selected when the window shows
        bool doubleClickChooses = true;
        // Fiscal look-ups read their table afresh on every showing; a register's
        // own search keeps it open and only drops the sort on closing.
        bool closeOnExit = true;
        bool restoreOnCancel = false;  // Cancelar returns to the row current before
        bool editOnChoose = false;     // OK leaves the register on the row found, in editing
    };

    LookupWindow(data::Dataset *rows, const Options &options, QWidget *parent = nullptr);

    // Writes the current row into the opener's record (OK and double click).
    std::function<void(data::Dataset &rows)> onChoose;
    // Runs when the window shows, after the dataset is open (filters...).
    std::function<void(data::Dataset &rows)> onShow;

    data::Dataset *rows() const { return m_rows; }
    // Selects "Localizar Por:" item 0 or 1: re-sorts, empties the box.
    void setSearchItem(int item);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    QLabel *lblCabecalho;
    QLineEdit *edtPesquisa;
    QRadioButton *rbCodigo;
    QRadioButton *rbDescricao;
    QTableView *grid;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

private:
    void incrementalSearch(const QString &text);
    void clearSearch(); // empties the box without searching
    void choose();
    QString searchField() const;

    data::Dataset *m_rows;
    Options m_options;
    QVariant m_startKey;
    bool m_clearing = false;
};

} // namespace ui
