#pragma once
#include "finance/CaixaRegistradora.h"
#include <QDialog>
#include <optional>

class QLabel;

// The daily cash report of an opening, its totals and, given the amounts
// counted, the count per species printed under it.
struct CaixaDiario
{
    textprint::TextDocument documento;
    TotaisCaixa totais;
    QList<ContagemEspecie> contagem;
};
CaixaDiario CaixaDiarioDaAbertura(const AberturaCaixa &abertura, const QList<ContagemEspecie> &contado, const QTime &hora);

// The report of a closed opening again, with the count stored at its closing.
void ReimprimeFechamento(int controle);
class QProgressBar;
class QPushButton;

// "FECHAMENTO DO CAIXA": closes the still-open opening of the current shift,
// or the opening it is given whatever the hour, printing the day's cash report
// first (with the count per species under it when the cashier counted).
class TFechamentoCaixa : public QDialog
{
    Q_OBJECT
public:
    explicit TFechamentoCaixa(QWidget *parent = nullptr);
    TFechamentoCaixa(int abertura, const QList<ContagemEspecie> &contagem, QWidget *parent = nullptr);

    // Builds the report of the opening shown and stores the closing in it.
    void fechamento();
    const std::optional<AberturaCaixa> &abertura() const { return m_abertura; }

private:
    QPushButton *btnFechamento;
    QProgressBar *progresso;
    std::optional<AberturaCaixa> m_abertura;
    QList<ContagemEspecie> m_contagem;
    QString m_quemFecha; // empty: the user who opened
    void monta();
};
