/*
 * Shows the six monthly charts in a scrolling two-column grid under a heading strip. A single-shot
 * timer runs the first carrega() one second after construction, and "&Buscar" reloads afterwards.
 * carrega() takes the current month, fetches each chart's rows and hands them to desenha().
 * desenha() clears and redraws one chart as a pie or as bars with value labels that follow the
 * plot area. A double-click on any chart goes through eventFilter to imprime(), which builds and
 * previews that chart's printed list.
 */
#include "dashboard/uDascbord.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Command.h"
#include "platform/ui/Format.h"
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsSimpleTextItem>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSlice>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

TFrmDascbord::TFrmDascbord(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("TFrmDascbord"));
    setWindowTitle(QStringLiteral("Dashboard"));

    // The heading strip: the red X, the title, "&Buscar" and the printing hint.
    auto *faixa = new QWidget(this);
    faixa->setObjectName(QStringLiteral("pnlTitulo"));
    faixa->setStyleSheet(QStringLiteral("#pnlTitulo { background: #1c3f94; } QLabel { color: white; }"));
    auto *fechar = new QPushButton(QStringLiteral("X"), faixa);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    fechar->setFixedSize(32, 28);
    fechar->setStyleSheet(QStringLiteral("background: #d9342b; color: white; font-weight: bold; border: none;"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    lblTitulo = new QLabel(QStringLiteral("Dashboard Financeiro - Mês de Referencia=>"), faixa);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    btnBuscar = new QPushButton(QStringLiteral("&Buscar"), faixa);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    btnBuscar->setAutoDefault(false);
    // Hidden until a load has finished, so a reload cannot start while one is running.
    btnBuscar->hide();
    connect(btnBuscar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { carrega(); }); });
    auto *dica = new QLabel(QStringLiteral("Para imprmir o resultado do Dashboard, selecioneo mesmo e dê duplo click."), faixa);
    auto *h = new QHBoxLayout(faixa);
    h->addWidget(fechar);
    h->addWidget(lblTitulo);
    h->addWidget(btnBuscar);
    h->addStretch();
    h->addWidget(dica);

    auto *painel = new QWidget;
    auto *grade = new QGridLayout(painel);
    int posicao = 0;
    for (Grafico g : kGraficos) {
        auto *vista = new QChartView(new QChart, painel);
        // The name carries the enumeration's value, not the grid position.
        vista->setObjectName(QStringLiteral("grafico%1").arg(int(g)));
        vista->setFixedSize(670, 350);
        vista->setRenderHint(QPainter::Antialiasing);
        vista->setRubberBand(QChartView::RectangleRubberBand); // zoom by dragging
        vista->chart()->setTitle(Definicao(g).titulo);
        vista->chart()->legend()->hide();
        vista->installEventFilter(this);
        // Double-clicks land on the viewport, so both the view and its viewport are filtered.
        vista->viewport()->installEventFilter(this);
        graficos.insert(g, vista);
        // Charts fill the grid in kGraficos order, two per row: the receivables on the first row,
        // the sales on the second and the payables on the third.
        grade->addWidget(vista, posicao / 2, posicao % 2);
        ++posicao;
    }
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidget(painel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(faixa);
    layout->addWidget(rolagem, 1);
    setFixedSize(1360, 720);

    // The group-9 exclusion is on whenever the configured code is nonzero.
    m_semGrupo9 = DM->config().local.codigoGrupoNaoSaiGrafico != 0;
    tmrInicio = new QTimer(this);
    tmrInicio->setSingleShot(true);
    tmrInicio->setInterval(1000);
    connect(tmrInicio, &QTimer::timeout, this, [this] {
        btnBuscar->hide();
        ui::runCommand([this] { carrega(); });
    });
    tmrInicio->start();
}

void TFrmDascbord::carrega()
{
    // The month is recomputed from today on each load, so a reload after midnight at the month's
    // end moves to the new month.
    m_mes = MesDe(sys::today());
    data::Connection &c = DM->relatorios();
    lblTitulo->setText(QStringLiteral("Dashboard Financeiro : ")
                       + NomeFantasiaDaLoja(c));
    for (Grafico g : {Grafico::Vendas, Grafico::VendasFuncionario, Grafico::ReceberAberto, Grafico::ReceberQuitado, Grafico::PagarAberto,
                      Grafico::PagarQuitado})
        desenha(g, DadosDoGrafico(c, g, m_mes, m_semGrupo9));
    btnBuscar->show();
}

void TFrmDascbord::desenha(Grafico g, const QList<PontoDoGrafico> &pontos)
{
    QChartView *vista = graficos.value(g);
    QChart *chart = vista->chart();
    // Value labels from an earlier draw are found by their "valorDaBarra" tag and deleted, so
    // redraws do not stack them.
    for (QGraphicsItem *item : chart->childItems())
        if (item->data(0).toString() == QLatin1String("valorDaBarra"))
            delete item;
    chart->removeAllSeries();
    for (QAbstractAxis *eixo : chart->axes())
        chart->removeAxis(eixo);
    // A chart with no rows is hidden rather than drawn empty.
    vista->setVisible(!pontos.isEmpty());
    if (pontos.isEmpty())
        return;
    if (Definicao(g).pizza) {
        auto *pizza = new QPieSeries;
        double soma = 0;
        for (const PontoDoGrafico &p : pontos)
            soma += p.total;
        // Slices carry their share; the names, whole, are in the legend beside the pie.
        QStringList nomes;
        for (const PontoDoGrafico &p : pontos) {
            // Each slice's label is its share with one decimal. Totals of 300 and 100 give 75 and
            // 25 per cent, and a zero sum gives 0 for every slice.
            const QString percentual = ui::formatFloat(QStringLiteral("0.0"), soma != 0 ? p.total / soma * 100 : 0) + QLatin1Char('%');
            QPieSlice *fatia = pizza->append(percentual, p.total);
            fatia->setLabelVisible(true);
            nomes << p.nome + QStringLiteral(" ") + percentual;
        }
        pizza->setPieSize(0.6);
        chart->addSeries(pizza);
        chart->legend()->setVisible(true);
        chart->legend()->setAlignment(Qt::AlignRight);
        const QList<QLegendMarker *> marcas = chart->legend()->markers(pizza);
        // Legend markers are relabelled in slice order, and the loop is bounded by both list
        // sizes.
        for (int i = 0; i < marcas.size() && i < nomes.size(); ++i)
            marcas.at(i)->setLabel(nomes.at(i));
        return;
    }
    auto *barras = new QBarSet(Definicao(g).titulo);
    barras->setColor(Definicao(g).cor);
    barras->setLabelColor(Qt::black);
    QStringList dias;
    double maior = 0;
    for (const PontoDoGrafico &p : pontos) {
        *barras << p.total;
        // Bars are labelled with the day of the month only.
        dias << p.dia.toDate().toString(QStringLiteral("dd"));
        maior = std::max(maior, p.total);
    }
    auto *serie = new QBarSeries;
    serie->append(barras);
    chart->addSeries(serie);
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(dias);
    eixoX->setTitleText(QStringLiteral("Dia"));
    auto *eixoY = new QValueAxis;
    // Values of a crowded month stand up above their bars, which leaves them more room to need.
    const bool emPe = pontos.size() > 16;
    // Headroom above the tallest bar keeps the labels inside the plot. A top total of 1000 over 20
    // days gives a range of 0 to 1350, and over 10 days 0 to 1150.
    eixoY->setRange(0, maior * (emPe ? 1.35 : 1.15));
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoX);
    serie->attachAxis(eixoY);
    // Each bar's value above it as money ("#,##0.00"), kept in place as the plot area changes;
    // a month of many days writes its values and days smaller, so that they stay whole.
    QFont fonte = chart->font();
    if (pontos.size() > 12) {
        // The label font shrinks by 2.5 points when there are more than 12 bars, but never below 6
        // points.
        fonte.setPointSizeF(std::max(6.0, fonte.pointSizeF() - 2.5));
        eixoX->setLabelsFont(fonte);
    }
    if (pontos.size() > 31)
        eixoX->setLabelsAngle(-90); // many dates: standing up, each stays whole
    QList<QGraphicsSimpleTextItem *> rotulos;
    for (const PontoDoGrafico &p : pontos) {
        auto *rotulo = new QGraphicsSimpleTextItem(ui::formatFloat(QStringLiteral("#,##0.00"), p.total), chart);
        // The tag lets the next desenha() find and delete this label.
        rotulo->setData(0, QStringLiteral("valorDaBarra"));
        rotulo->setFont(fonte);
        if (emPe)
            rotulo->setRotation(-90);
        rotulos << rotulo;
    }
    // The lists are captured by value, so the lambda keeps its own copies after desenha() returns.
    auto posiciona = [chart, serie, pontos, rotulos, emPe] {
        for (int i = 0; i < rotulos.size(); ++i) {
            // Maps bar i at the height of its total to chart coordinates; the label goes 2 pixels
            // above that point.
            const QPointF topo = chart->mapToPosition(QPointF(i, pontos.at(i).total), serie);
            const QRectF r = rotulos.at(i)->boundingRect();
            if (emPe) // turned a quarter left: the text runs up from its position
                rotulos.at(i)->setPos(topo.x() - r.height() / 2, topo.y() - 2);
            else
                rotulos.at(i)->setPos(topo.x() - r.width() / 2, topo.y() - r.height() - 2);
        }
    };
    // The series is the connection's context, so the connection ends when removeAllSeries()
    // deletes it on the next draw.
    QObject::connect(chart, &QChart::plotAreaChanged, serie, posiciona);
    // Called once directly so the labels are placed before any plot-area change arrives.
    posiciona();
}

bool TFrmDascbord::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (auto it = graficos.cbegin(); it != graficos.cend(); ++it) {
            if (watched != it.value() && watched != it.value()->viewport())
                continue;
            const Grafico g = it.key();
            ui::runCommand([this, g] { imprime(g); });
            // The open receivables print once per opening of the window.
            if (g == Grafico::ReceberAberto)
                it.value()->setEnabled(false);
            // The double-click is consumed once it has been matched to a chart.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmDascbord::imprime(Grafico g)
{
    // A double-click before the first load has no month yet, so today's month is used.
    if (!m_mes.inicio.isValid())
        m_mes = MesDe(sys::today());
    const report::Document d = TRptRelatorio(DM->relatorios(), g, m_mes, m_semGrupo9,
                                             NomeFantasiaDaLoja(DM->relatorios()));
    report::preview(d);
    LiberaMemoria();
}
