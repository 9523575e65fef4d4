/*
 * Provides the backup screen and the automatic daily copy, built on the functions of
 * CopiaSeguranca. servidor and pasta turn the program's configuration and open connections into
 * the target of every operation. The form lists the folder's copies and runs copy, verify and
 * restore on the selected one, keeping the interface responsive through processEvents while the
 * pipelines run. copiaDoDia is the unattended path: it waits first, then runs CopiaAutomaticaDoDia
 * and logs the result.
 */
#include "backup/uCadastroBackup.h"
#include "app/uDM.h"
#include "common/RegistroDoPrograma.h"
#include "common/UsuarioAtual.h"
#include "platform/core/Errors.h"
#include "platform/system/Clock.h"
#include "platform/system/Priority.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {

const QString kUti = QStringLiteral("UTI");
const QString kPrograma = QStringLiteral("CadastroBackup");

QDateTime agora()
{
    return QDateTime(sys::today(), sys::timeOfDay());
}

// The sessions of this program, which a restore does not count as other desktops.
QList<qint64> sessoesProprias()
{
    QList<qint64> ids;
    // Both of the program's connections are excluded, so the program's own sessions do not block
    // its restore.
    for (data::Connection *c : {&DM->MyConnection1, &DM->MyLoja})
        if (c->isOpen())
            ids << c->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    return ids;
}

} // namespace

QString TFrmCadastroBackup::pasta()
{
    const QString configurada = DM->config().geral.pastaBackup;
    if (!configurada.isEmpty())
        return configurada;
    // Used only when no folder is configured.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("qox/copias"));
}

ServidorDaCopia TFrmCadastroBackup::servidor()
{
    const Configuracao &c = DM->config();
    // One dump can snapshot both databases at a single instant only when they share a server, so a
    // different host or port is refused.
    if (c.local.servidor != c.loja.servidor || c.local.porta != c.loja.porta)
        throw RuleError(QStringLiteral("Os dois bancos estão em servidores diferentes: a cópia num só instante não é possível."));
    ServidorDaCopia s;
    s.conexao = DM->MyConnection1.settings();
    // A comma-separated host list is replaced by the node the main connection actually reached,
    // which is the node the client programs will use.
    if (s.conexao.host.contains(QLatin1Char(','))) {
        // A cluster's nodes: the one the connection reached.
        s.conexao.host = DM->MyConnection1.database().hostName();
        s.conexao.port = DM->MyConnection1.database().port();
    }
    s.bancoPrincipal = c.local.banco;
    s.bancoLoja = c.loja.banco;
    return s;
}

InicioDoPrograma TFrmCadastroBackup::programa()
{
    return {[] { return std::make_unique<TFrmCadastroBackup>(); }, {}, 0};
}

bool TFrmCadastroBackup::copiaDoDia()
{
    // Started with the hub: out of its way until its start is over.
    sys::yieldToInteractiveWork();
    // Blocks the calling thread for the configured number of seconds. A negative setting counts as
    // 0.
    QThread::sleep(static_cast<unsigned long>(std::max(0, DM->config().geral.esperaBackup)));
    try {
        const ResultadoCopiaDoDia r = CopiaAutomaticaDoDia(DM->MyLoja, servidor(), pasta(), DM->config().geral.copiasBackup, agora(),
                                                           usuario::maquina());
        if (r.situacao == ResultadoCopiaDoDia::Situacao::Feita)
            RegistraNoLog(kPrograma, QStringLiteral("Cópia do dia feita: %1 (%2 bytes)").arg(r.copia.arquivo).arg(r.copia.tamanho));
        // Also true when the day was already taken or a copy is running. Only an exception gives
        // false, after it is logged.
        return true;
    } catch (...) {
        RegistraNoLog(kPrograma, QStringLiteral("ERRO na cópia do dia: ") + ui::describeException(std::current_exception()));
        return false;
    }
}

TFrmCadastroBackup::TFrmCadastroBackup(QWidget *parent)
    : JanelaDoPrograma(QStringLiteral("TFrmCadastroBackup"), QStringLiteral("Copia de Segurança dos Dados"), parent)
{
    setSubtitulo(QStringLiteral("%1  -  Pasta %2  -  Usuário: %3").arg(DM->nomeLoja(), pasta(), usuario::nome()));
    // Each button is tied to the kUti group and a level: 3 for copying and verifying, 7 for
    // restoring.
    adicionaBotao(QStringLiteral("btnCopiar"), QStringLiteral("&Copiar Agora"), QStringLiteral("backup"), kUti, 3, [this] { copiaAgora(); });
    adicionaBotao(QStringLiteral("btnVerificar"), QStringLiteral("&Verificar"), QStringLiteral("buscar"), kUti, 3, [this] { verifica(); });
    adicionaBotao(QStringLiteral("btnRestaurar"), QStringLiteral("&Restaurar"), QStringLiteral("estornar"), kUti, 7, [this] { restaura(); });
    auto *pagina = new QWidget;
    grdCopias = new QTableWidget(0, 4, pagina);
    grdCopias->setObjectName(QStringLiteral("grdCopias"));
    grdCopias->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Tamanho"), QStringLiteral("Bancos"), QStringLiteral("Arquivo")});
    grdCopias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCopias->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCopias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCopias->verticalHeader()->hide();
    grdCopias->horizontalHeader()->setStretchLastSection(true);
    grdCopias->setColumnWidth(0, 160);
    grdCopias->setColumnWidth(2, 300);
    barProgresso = new QProgressBar(pagina);
    barProgresso->setObjectName(QStringLiteral("barProgresso"));
    // A range of (0, 1) stops the bar. Operations set (0, 0), the busy indicator, while they run.
    barProgresso->setRange(0, 1);
    barProgresso->setValue(0);
    barProgresso->setTextVisible(false);
    lblSituacao = new QLabel(pagina);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(grdCopias, 1);
    layout->addWidget(barProgresso);
    layout->addWidget(lblSituacao);
    setPagina(pagina);
    carrega();
    grdCopias->setFocus();
}

void TFrmCadastroBackup::carrega()
{
    // Rebuilds the list from the folder after each operation, newest first, and selects row 0 when
    // there is one.
    m_copias = CopiasDaPasta(pasta());
    grdCopias->clearContents();
    grdCopias->setRowCount(int(m_copias.size()));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int r = 0; r < m_copias.size(); ++r) {
        const Copia &c = m_copias.at(r);
        grdCopias->setItem(r, 0, CelulaDaLista(c.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
        grdCopias->setItem(r, 1, CelulaDaLista(br.formattedDataSize(c.tamanho), true));
        grdCopias->setItem(r, 2, CelulaDaLista(c.bancos.join(QStringLiteral(", "))));
        grdCopias->setItem(r, 3, CelulaDaLista(QFileInfo(c.arquivo).fileName()));
    }
    if (!m_copias.isEmpty())
        grdCopias->selectRow(0);
    lblSituacao->setText(QStringLiteral("%1 cópia(s) em %2").arg(m_copias.size()).arg(pasta()));
}

const Copia &TFrmCadastroBackup::escolhida() const
{
    const int linha = grdCopias->currentRow();
    // Fails when no row is selected or when the list has changed since it was loaded.
    if (linha < 0 || linha >= m_copias.size())
        throw RuleError(QStringLiteral("Escolha a cópia na lista !!!"));
    return m_copias.at(linha);
}

void TFrmCadastroBackup::copiaAgora()
{
    barProgresso->setRange(0, 0);
    // Restores the bar on every exit, including when FazCopia or the pruning throws.
    struct Para
    {
        QProgressBar *b;
        ~Para() { b->setRange(0, 1); }
    } para{barProgresso};
    const Copia c = FazCopia(servidor(), pasta(), agora(), [this](const QString &texto) {
        lblSituacao->setText(texto);
        QApplication::processEvents();
    });
    ApagaCopiasAntigas(pasta(), DM->config().geral.copiasBackup);
    RegistraNoLog(kPrograma, QStringLiteral("Cópia feita por %1: %2").arg(usuario::nome(), c.arquivo));
    carrega();
    ui::showMessage(QStringLiteral("Cópia feita: %1").arg(QFileInfo(c.arquivo).fileName()));
}

void TFrmCadastroBackup::verifica()
{
    // Copied, not kept as a reference into m_copias, so it stays valid however the list changes.
    const Copia c = escolhida();
    barProgresso->setRange(0, 0);
    lblSituacao->setText(QStringLiteral("Restaurando a cópia à parte e conferindo..."));
    QApplication::processEvents();
    // Differences do not throw from VerificaCopia. Here a non-empty list is turned into a
    // RuleError shown to the user.
    const QStringList diferencas = VerificaCopia(DM->MyConnection1, servidor(), c);
    barProgresso->setRange(0, 1);
    lblSituacao->clear();
    if (diferencas.isEmpty())
        ui::showMessage(QStringLiteral("A cópia de %1 confere: todas as tabelas restauradas com as mesmas linhas e somas.")
                            .arg(c.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    else
        throw RuleError(QStringLiteral("A cópia NÃO confere: %1").arg(diferencas.join(QStringLiteral("; "))));
}

void TFrmCadastroBackup::restaura()
{
    // A copy, because carrega below replaces m_copias while c and the log still need it.
    const Copia c = escolhida();
    if (!ui::messages().confirm(QStringLiteral("Restaurar"),
                                QStringLiteral("Restaurar a cópia de %1 sobre os dados atuais? Uma cópia de segurança do estado atual é feita antes.")
                                    .arg(c.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")))))
        return;
    barProgresso->setRange(0, 0);
    lblSituacao->setText(QStringLiteral("Restaurando..."));
    QApplication::processEvents();
    struct Para
    {
        QProgressBar *b;
        ~Para() { b->setRange(0, 1); }
    } para{barProgresso};
    const ServidorDaCopia s = servidor();
    const Copia seguranca = RestauraCopia(DM->MyConnection1, s, c, pasta(), agora(), sessoesProprias());
    // The restore dropped and recreated the store database, so this second connection is pointed
    // back at it as RestauraCopia did for the first.
    DM->MyLoja.execute(QStringLiteral("USE `%1`").arg(s.bancoLoja));
    RegistraNoLog(kPrograma, QStringLiteral("Cópia %1 restaurada por %2 (estado anterior em %3)").arg(c.arquivo, usuario::nome(), seguranca.arquivo));
    carrega();
    ui::showMessage(QStringLiteral("Cópia restaurada. O estado anterior ficou na cópia %1.").arg(QFileInfo(seguranca.arquivo).fileName()));
}
