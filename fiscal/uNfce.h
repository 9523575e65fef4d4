#pragma once
#include "fiscal/NotasEletronicas.h"
#include "platform/data/Dataset.h"
#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

// "Modulo de NFC-e" / "Modulo de NF-e": the invoice sales and their items,
// found by product, description or group, or listed for a period and
// printed. Only reads.
class TFrmNfce : public QDialog
{
    Q_OBJECT
public:
    // modelo 65 (NFC-e) or 55 (NF-e).
    explicit TFrmNfce(int modelo = 65, QWidget *parent = nullptr);
    ~TFrmNfce() override;

    void porCodigo();
    void porDescricao();
    void porGrupo();
    void filtraPeriodo();
    void imprime();
    // The items of the current sale; the sale of the current item.
    void itensDaVenda();
    void vendaDoItem();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    data::Dataset qrySaida;
    data::Dataset qryItens;
    QLineEdit *edtPesquisa;
    QDateEdit *dtpDataInicial;
    QDateEdit *dtpDataFinal;
    QPushButton *btnImprimir;
    QTableView *grdSaida;
    QTableView *grdItens;
    void buscaItens(const QString &condicao, const QVariantMap &params, const QString &ordem, const QString &naoEncontrado);
    QString textoDigitado(const QString &emBranco) const;
    ModeloNota m_modelo;
    QDate m_inicialFiltrado, m_finalFiltrado; // the period the list shows
    bool m_vendaDoItem = false; // the sales list follows an item: its items stay as they are
};
