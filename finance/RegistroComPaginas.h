#pragma once
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldBinder.h"
#include <QDialog>
#include <QHash>

class QGridLayout;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
namespace ui {
class RegisterToolbars;
class SearchBox;
}

// The finance registers laid out alike (cheques, accounts, current account):
// boxes above the pages, a "Listagem" page with the searches and the grid, a
// data page, and the toolbars "Incluir", "Alterar", "Excluir", "Relatórios",
// "   Fechar   ". Rights come from the `CHQ` permission string. The whole
// table is listed when the window shows.
class RegistroComPaginas : public QDialog
{
    Q_OBJECT
public:
    struct Opcoes
    {
        QString className;
        QString title;
        QString dataset;       // objectName of the list ("tbCheque")
        QString table;         // as the statement names it ("Cheque"); the whole table is listed
        QString key;           // its key column
        QString paginaDados;   // the data page's caption
        int direitoIncluir = 2; // 0: no right needed
        bool incluirMostraDados = true;
        bool pesquisaMostraDados = false;
        QString focoEdicao;    // column whose box takes the cursor on Incluir and Alterar
    };
    // A search button: the statement with :texto, the message for an empty box.
    struct Pesquisa
    {
        QString caption;
        QString sql;
        QString mensagemVazia;
    };

    explicit RegistroComPaginas(const Opcoes &opcoes, QWidget *parent = nullptr);

    data::Dataset tabela;
    ui::RegisterToolbars *barras;
    ui::SearchBox *pesquisa;
    QTabWidget *paginas;
    QTableView *grade = nullptr;
    QPushButton *btnRelatorios;
    QMenu *mnuRelatorios;
    QHash<QString, QWidget *> campos; // bound boxes by column

    void incluir();
    void alterar();
    void excluir();
    void salvar();
    void cancelar();
    void mostraDados();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    // Building blocks for the derived window's constructor.
    void montaGrade(const QList<ui::GridColumn> &colunas);
    void adicionaPesquisa(const Pesquisa &p);
    // A captioned bound box placed in the grid at (row, column pair).
    QLineEdit *caixa(QGridLayout *grid, int linha, int coluna, const QString &caption, const QString &field,
                     const ui::EditOptions &options = {}, int largura = 0);
    class QDateEdit *data(QGridLayout *grid, int linha, int coluna, const QString &caption, const QString &field);
    QGridLayout *cabecalho() const { return m_cabecalho; }
    QGridLayout *dados() const { return m_dados; }
    ui::FieldBinder *binder() const { return m_binder; }
    const Opcoes &opcoes() const { return m_opcoes; }

private:
    Opcoes m_opcoes;
    ui::FieldBinder *m_binder;
    QGridLayout *m_cabecalho;
    QGridLayout *m_dados;
    QWidget *m_listagem;
};
