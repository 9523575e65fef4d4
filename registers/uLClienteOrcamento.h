#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QPushButton;
class QTableView;
namespace ui {
class SearchBox;
}

// "Localizar Dados do Cliente": the client picker of the quote and the
// exchange. OK copies the chosen client's code and name into the header's
// fields while it is being inserted or edited, and closes with OK either way.
class TfrmL_ClienteOrcamento : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmL_ClienteOrcamento(data::Dataset *cabecalho, QWidget *parent = nullptr,
                                    const QString &campoCodigo = QStringLiteral("Codigocliente"), const QString &campoNome = QStringLiteral("Cliente"));

    void porNome();
    void porCodigo();
    void confirma();

private:
    data::Dataset qryCliente;
    ui::SearchBox *pesquisa;
    QTableView *grdCliente;
    QPushButton *btnOk;
    QPushButton *btnCancelar;
    data::Dataset *m_cabecalho;
    QString m_campoCodigo;
    QString m_campoNome;
};
