#pragma once
#include "dashboard/Dashboard.h"
#include <QDialog>
#include <QMap>

class QChartView;
class QLabel;
class QPushButton;
class QTimer;

// "Dashboard Financeiro": six charts of the current month, loaded one second
// after the window opens and again by "&Buscar"; a double click prints a
// chart's figures.
class TFrmDascbord : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDascbord(QWidget *parent = nullptr);

    // Every chart for the month current now; a chart without rows is hidden.
    void carrega();
    void imprime(Grafico g);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *lblTitulo;
    QPushButton *btnBuscar;
    QTimer *tmrInicio;
    QMap<Grafico, QChartView *> graficos;

    void desenha(Grafico g, const QList<PontoDoGrafico> &pontos);
    MesDoPainel m_mes;
    bool m_semGrupo9 = false;
};
