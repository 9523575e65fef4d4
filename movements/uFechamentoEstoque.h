#pragma once
#include "common/JanelaDoPrograma.h"

class QTableWidget;

// TFrmFechamentoEstoque: "Fechamento de Estoque", the stock closing's window
// when the program is opened by hand: the closed days, the day's closing run
// now, and the comparison of two closed days per product with the sales and
// entries between them.
class TFrmFechamentoEstoque : public JanelaDoPrograma
{
    Q_OBJECT
public:
    explicit TFrmFechamentoEstoque(QWidget *parent = nullptr);
    // The program's start: this window, for a user with UTI 5.
    static InicioDoPrograma programa();

    // The unattended run the hub launches at the first start of the day: the
    // day's snapshot, its outcome written to the program's log. False when it failed.
    static bool fechamentoDoDia();

private:
    void carregaDias();
    void fechaAgora();
    void compara();

    QTableWidget *grdDias;
};
