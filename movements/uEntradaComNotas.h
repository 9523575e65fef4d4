#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QDateEdit;
class QTableView;
namespace ui {
class SearchBox;
}

// "Modulo de Entrada de Produtos": the purchase notes with an electronic
// invoice key and their items, by period, product code, description or group.
// It changes nothing.
class TFrmEntradaComNotas : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmEntradaComNotas(QWidget *parent = nullptr);

    void filtraPeriodo();
    void porCodigo();
    void porDescricao();
    void porGrupo();
    // The items of the current note ("Codigo do Produto não Encontrado!!!" when none).
    void itensDaNota();
    // The note of the current item, with all its items.
    void notaDoItem();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    data::Dataset qryNota;
    data::Dataset qryItens;
    QTableView *grdNota;
    QTableView *grdItens;
    ui::SearchBox *pesquisa;
    QDateEdit *dtpInicial;
    QDateEdit *dtpFinal;

    void buscaItens(const QString &condicao, const QVariantMap &params, const QString &ordem, const QString &naoEncontrado);
    void avisa(const QString &texto);
};
