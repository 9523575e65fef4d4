#pragma once
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include <QDialog>
#include <QVariantMap>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

// A search window over one statement: the typed text (upper-cased, trimmed,
// with "%" added) is bound to :texto; OK or a double click chooses the
// current row. An empty box shows "<what> em Branco !!!".
class SearchDialog : public QDialog
{
    Q_OBJECT
    std::unique_ptr<data::Dataset> m_ownRows;
    data::Dataset &rows;

public:
    struct Options
    {
        QString className; // objectName, as the window's class name
        QString title;
        QString label;        // caption of the search box
        QString sql;          // with :texto
        QString emptyMessage; // "Nome do Titular em Branco !!!"
        QList<GridColumn> columns;
    };

    // Searches a dataset of its own.
    SearchDialog(data::Connection &connection, const Options &options, QWidget *parent = nullptr);
    // Runs the search statement on the opener's dataset, which keeps the
    // narrowed list afterwards.
    SearchDialog(data::Dataset &rows, const Options &options, QWidget *parent = nullptr);


    void search();
    // The chosen row's values (empty when nothing was chosen).
    QVariantMap chosen() const { return m_chosen; }

    // Shows the window modally; the chosen row or an empty map.
    static QVariantMap choose(data::Connection &connection, const Options &options);

protected:
    void accept() override;

private:
    QLineEdit *edtPesquisa;
    QPushButton *btnLocalizar;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    QTableView *grid;

    void build();

    Options m_options;
    QVariantMap m_chosen;
};

} // namespace ui
