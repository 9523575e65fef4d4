/*
 * Imports the IBPT tax table for the store's state, either without a window with the outcome
 * written to the log, or in a small window that starts the work by itself once the event loop
 * runs. Both paths go through importa. It holds a named database lock for the whole run, reads the
 * state from the configuration table and calls ImportaIbpt with the folder and today's date.
 * textoDoResultado turns the result into the single line that is shown and logged.
 */
#include "registers/uImportaIbpt.h"
#include "app/uDM.h"
#include "common/RegistroDoPrograma.h"
#include "platform/core/Errors.h"
#include "platform/data/NamedLock.h"
#include "platform/system/Clock.h"
#include "platform/system/ProgramFolder.h"
#include "platform/ui/Command.h"
#include "platform/ui/FormGrid.h"
#include "platform/ui/Format.h"
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPrograma = QStringLiteral("ImportaIbpt");
const QString kTrava = QStringLiteral("qox.importaibpt");
// Passed to acquire as the number of seconds to wait for a run already holding the lock.
constexpr int kEsperaPelaOutraSegundos = 120;

// The configured folder wins; an empty setting falls back to an "ibpt" folder under the writable
// path.
QString pastaIbpt()
{
    const QString pasta = DM->config().geral.pastaIbpt;
    return pasta.isEmpty() ? sys::writableFilePath(QStringLiteral("ibpt")) : pasta;
}

QString ufDaLoja()
{
    // The state comes from the first configuration row by Controle and is trimmed and upper-cased,
    // so " sp" becomes "SP" and passes importa's two-letter check.
    return DM->MyConnection1.scalar(QStringLiteral("SELECT Estado FROM configuracao ORDER BY Controle LIMIT 1")).toString().trimmed().toUpper();
}

QString textoDoResultado(const ResultadoIbpt &r, const QString &uf)
{
    QString texto;
    switch (r.situacao) {
    case ResultadoIbpt::Situacao::Importada:
        texto = QStringLiteral("Tabela IBPT %1 versão %2 importada: %3 linhas.").arg(uf, r.arquivo.versao).arg(r.arquivo.linhas);
        break;
    case ResultadoIbpt::Situacao::JaAtualizada:
        // For a table already up to date, the previous version is reported when it is known,
        // otherwise the file's.
        texto = QStringLiteral("Tabela IBPT %1 já atualizada (versão %2).").arg(uf, r.versaoAnterior.isEmpty() ? r.arquivo.versao : r.versaoAnterior);
        break;
    case ResultadoIbpt::Situacao::SemArquivo:
        texto = QStringLiteral("Nenhum arquivo da tabela IBPT de %1 em %2.").arg(uf, pastaIbpt());
        break;
    }
    // The expiry warning is appended to whichever of the three outcomes applies.
    if (r.vencida)
        texto += QStringLiteral(" ATENÇÃO: a tabela IBPT venceu em %1.").arg(ui::formatDate(r.vigenciaFim));
    return texto;
}

// One import at a time across the desktops and this machine's two starts.
ResultadoIbpt importa(const std::function<void(int, int)> &progresso)
{
    data::Connection &c = DM->MyConnection1;
    // If the lock is not obtained within the wait, the import stops with a rule error instead of
    // running alongside the other one.
    if (!data::namedLocks().acquire(c, kTrava, kEsperaPelaOutraSegundos))
        throw RuleError(QStringLiteral("A tabela IBPT está sendo importada em outro terminal."));
    // Libera's destructor releases the lock on every exit after it was acquired, including the
    // throws below and any thrown by ImportaIbpt.
    struct Libera
    {
        data::Connection &c;
        ~Libera() { data::namedLocks().release(c, kTrava); }
    } libera{c};
    const QString uf = ufDaLoja();
    // Only a two-letter state gets through; an empty or longer value stops here, before any file
    // is looked for.
    if (uf.size() != 2)
        throw RuleError(QStringLiteral("O estado da loja (Dados da Loja) não está preenchido: a tabela IBPT não pode ser escolhida."));
    return ImportaIbpt(c, pastaIbpt(), uf, sys::today(), progresso);
}

} // namespace

bool TFrmImportaIbpt::importaSemJanela()
{
    try {
        // Runs with an empty progress callback, since there is nothing on screen to update.
        const ResultadoIbpt r = importa({});
        RegistraNoLog(kPrograma, textoDoResultado(r, ufDaLoja()));
        return true;
    } catch (...) {
        RegistraNoLog(kPrograma, QStringLiteral("ERRO: ") + ui::describeException(std::current_exception()));
        return false;
    }
}

TFrmImportaIbpt::TFrmImportaIbpt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmImportaIbpt"));
    setWindowTitle(QStringLiteral("Atualização Tabela Ipbt"));
    auto *grade = new QGridLayout;
    ui::FormGrid form(this, grade);
    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    lblArquivo = rotulo("lblArquivo");
    lblVersao = rotulo("lblVersao");
    lblVigencia = rotulo("lblVigencia");
    lblLinhas = rotulo("lblLinhas");
    lblSituacao = rotulo("lblSituacao");
    lblSituacao->setWordWrap(true);
    form.add(QStringLiteral("Arquivo"), lblArquivo);
    form.add(QStringLiteral("Versão"), lblVersao);
    form.add(QStringLiteral("Vigência"), lblVigencia);
    form.add(QStringLiteral("Linhas"), lblLinhas);
    barProgresso = new QProgressBar(this);
    barProgresso->setObjectName(QStringLiteral("barProgresso"));
    // A 0..0 range shows a busy bar until the first progress call sets a real range.
    barProgresso->setRange(0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addWidget(barProgresso);
    layout->addWidget(lblSituacao);
    resize(520, 220);
    lblSituacao->setText(QStringLiteral("Procurando a tabela IBPT..."));
    // A zero-delay timer defers the import to the event loop, so the constructor returns and the
    // window can be shown before the work begins.
    QTimer::singleShot(0, this, [this] { executa(); });
}

QString TFrmImportaIbpt::situacao() const
{
    return lblSituacao->text();
}

void TFrmImportaIbpt::executa()
{
    bool avisar = false;
    try {
        const QString uf = ufDaLoja();
        // File details are filled in beforehand only when a file for the state exists; otherwise
        // the labels stay empty and the result reports that there is no file.
        if (const std::optional<ArquivoIbpt> a = ArquivoIbptDoEstado(pastaIbpt(), uf)) {
            lblArquivo->setText(QFileInfo(a->caminho).fileName());
            lblVersao->setText(a->versao);
            lblVigencia->setText(QStringLiteral("%1 a %2").arg(ui::formatDate(a->vigenciaInicio), ui::formatDate(a->vigenciaFim)));
        }
        // Lets the labels repaint before the import occupies this thread.
        QApplication::processEvents();
        // Each progress call resets the range to the total it reports and pumps events, so the bar
        // and the "n de m" count repaint during the import.
        const ResultadoIbpt r = importa([this](int feitas, int total) {
            barProgresso->setRange(0, total);
            barProgresso->setValue(feitas);
            lblLinhas->setText(QStringLiteral("%1 de %2").arg(feitas).arg(total));
            QApplication::processEvents();
        });
        // The bar is forced full at the end, whatever the outcome.
        barProgresso->setRange(0, 1);
        barProgresso->setValue(1);
        if (r.situacao == ResultadoIbpt::Situacao::Importada)
            lblLinhas->setText(QString::number(r.arquivo.linhas));
        const QString texto = textoDoResultado(r, uf);
        lblSituacao->setText(texto);
        RegistraNoLog(QStringLiteral("ImportaIbpt"), texto);
        // An expired table or a missing file counts as something to warn about, just like an
        // error, so the window stays open longer.
        avisar = r.vencida || r.situacao == ResultadoIbpt::Situacao::SemArquivo;
    } catch (...) {
        const QString texto = QStringLiteral("ERRO: ") + ui::describeException(std::current_exception());
        lblSituacao->setText(texto);
        RegistraNoLog(QStringLiteral("ImportaIbpt"), texto);
        avisar = true;
    }
    // Closes by itself: at once when all went well, after a moment to be read otherwise.
    QTimer::singleShot(avisar ? 4000 : 600, this, &QDialog::accept);
}
