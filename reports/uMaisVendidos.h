#pragma once
#include <optional>
#include "common/OpcaoRelatorio.h"
#include "reports/MaisVendidos.h"
#include <QDialog>

class BuscaRegistro;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Opção Produtos Mais Vendidos": the period of the best-seller list.
class TOpProdutosMaisVendidos : public OpcaoRelatorio
{
    Q_OBJECT
public:
    explicit TOpProdutosMaisVendidos(QWidget *parent = nullptr);

protected:
    report::Printable relatorio() override;
};

// "Movimentação de Produtos mais Vendidos no Periodo": the month columns of
// the products of a supplier, a group, all or a chosen list. "&Gerar" fills
// the shared work table and reads the report out of it (the table is held
// only meanwhile), "&Colunas" shows that report.
class TFrmMovimentacaoProdutosMaisVendidos : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmMovimentacaoProdutosMaisVendidos(QWidget *parent = nullptr);
    ~TFrmMovimentacaoProdutosMaisVendidos() override;

    void escolheTipo();
    void adicionaProduto();
    void removeProduto();
    void gera();
    void imprime();

protected:
    void done(int result) override;

private:
    QDateEdit *dtpDataInicial;
    QDateEdit *dtpDataFinal;
    QRadioButton *rbFornecedor, *rbGrupo, *rbGeral, *rbProduto;
    QComboBox *cbFornecedor;
    QComboBox *cbGrupo;
    BuscaRegistro *edtProduto;
    QTableWidget *grdProdutos; // the chosen products
    QPushButton *btnAdicionar, *btnRemover;
    QPushButton *btnGerar, *btnColunas;

    Movimentacao movimentacao() const;
    std::optional<report::Printable> m_gerado;
};
