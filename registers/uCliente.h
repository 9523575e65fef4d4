#pragma once
#include "platform/data/Dataset.h"
#include "registers/BuscaCep.h"
#include <QDialog>
#include <QHash>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
namespace ui {
class FieldBinder;
class KeyCommands;
class RegisterToolbars;
class SearchBox;
}

// "Cadastro de Cliente": the client list and its searches, the client's data
// pages, its instalments receivable with their payments and the products it
// bought, the postal-code search, the CPF query and the client card report.
class TfrmCliente : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCliente(QWidget *parent = nullptr);

    enum Pagina { Listagem, DadosPessoais, Trabalho, HistoricoContas, ProdutosAdquiridos };


    // Searches of the list.
    void porNome();
    void porApelido();
    void porCodigo();
    void porLetra(QChar letra);

    void incluir();
    void excluir();
    void atualizar();
    void salvar();
    void cancelar();
    void consultaCep();
    void consultaCpf();
    void relatorioAlfabetico();

    // Writes an address found into the current client (texts cut to their
    // columns), the city list following its state.
    void gravaEndereco(const EnderecoCep &endereco);
    // Splits the birth date into the day, month and year columns.
    void separaNascimento();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    data::Dataset tbCliente;
    data::Dataset qryReceber;
    data::Dataset qryCaixa;
    data::Dataset qryItens;
    data::Dataset tbUf;
    data::Dataset tbMunicipios;
    QTabWidget *paginas;
    ui::SearchBox *pesquisa;
    ui::RegisterToolbars *barras;
    QTableView *grdCliente;
    QTableView *grdReceber;
    QTableView *grdCaixa;
    QTableView *grdItens;
    QComboBox *cbEstado;
    QComboBox *cbCidade;
    QDateEdit *dtpNascimento;
    QPushButton *btnCep;
    QPushButton *btnConsultaCpf;
    QPushButton *btnRelatorio;
    QWidget *criaDadosPessoais();
    QWidget *criaTrabalho();
    QWidget *criaHistorico();
    QWidget *criaProdutos();
    QLineEdit *caixa(QWidget *page, ui::FieldBinder *binder, const char *field, bool upperCase = true, int width = 0);
    void pesquisaClientes(const QString &sql, const QVariantMap &params);
    void abreListas();
    void carregaCidades(const QString &uf);
    bool temClienteAtual() const;
    // The document checks before every save; a failure is said, the cursor
    // goes to its box and the save is abandoned.
    void verificaDocumentos();

    ui::FieldBinder *m_binder = nullptr;
    QString m_ufDasCidades;
    QHash<QString, QLineEdit *> campos; // bound boxes by column
};
