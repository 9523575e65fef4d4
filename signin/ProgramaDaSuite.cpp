/*
 * Starts a program of the suite either with a window or unattended. Both paths create the data
 * module, publish it in the global DM, and refuse a database whose schema version is below
 * kVersaoEsquema. The windowed path then finds the user from the parameter line or through the
 * sign-in window, checks the program's own right and shows the main window. The unattended path
 * sends every message to the program's log while the work runs.
 */
#include "signin/ProgramaDaSuite.h"
#include "app/AtualizacaoEsquema.h"
#include "app/uDM.h"
#include "common/Launcher.h"
#include "common/RegistroDoPrograma.h"
#include "common/Permissao.h"
#include "common/UsuarioAtual.h"
#include "common/uGeral.h"
#include "platform/system/IdleTime.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StorableText.h"
#include "platform/ui/Translations.h"
#include "signin/Autenticacao.h"
#include "signin/uLogin.h"
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

// What an unattended run would have shown goes to its log; questions are answered no.
class MensagensNoLog : public ui::MessageService
{
public:
    explicit MensagensNoLog(QString programa) : m_programa(std::move(programa)) {}
    using ui::MessageService::show;
    // Writes "title: text" to the log, adding " (detail)" when a detail is given.
    void show(const QString &title, const QString &text, ui::MessageIcon, const QString &detail) override
    {
        RegistraNoLog(m_programa, title + QStringLiteral(": ") + text + (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')')));
    }
    // Questions get no, dialogs are never accepted and file prompts return an empty name, so
    // nothing waits for a person.
    bool confirm(const QString &, const QString &) override { return false; }
    int execModal(QDialog &) override { return 0; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &) override { return {}; }

private:
    QString m_programa;
};

} // namespace

ProgramaDaSuite::ProgramaDaSuite(const QStringList &arguments) : m_arguments(arguments) {}

bool ProgramaDaSuite::semUsuarioPeloHub(const QStringList &arguments)
{
    const QStringList palavras = arguments.mid(1);
    // mid(1) drops the program path. Only a single remaining word, matching the literal in any
    // case, counts: that word alone gives true, and the same word followed by a user name gives
    // false.
    return palavras.size() == 1 && palavras.first().compare(QLatin1String("QOXsistemas"), Qt::CaseInsensitive) == 0;
}

int ProgramaDaSuite::executaSemJanela(const QString &programa, const std::function<bool()> &trabalho)
{
    MensagensNoLog log(programa);
    ui::MessageService *antes = &ui::messages();
    ui::setMessageService(&log);
    struct Devolve
    {
        ui::MessageService *servico;
        // Declared after log, this object is destroyed first, so the previous service is restored
        // before log goes away, on every return path.
        ~Devolve() { ui::setMessageService(servico); }
    } devolve{antes};
    QApplication::setApplicationName(QStringLiteral("Qox Sistemas"));
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_dm->semCopiaDeSeguranca();
    // A create() result below 6, or either connection closed, ends the run with exit code 1.
    if (m_dm->create() < 6 || !DM->MyLoja.isOpen() || !DM->MyConnection1.isOpen()) {
        RegistraNoLog(programa, QStringLiteral("ERRO: sem conexão com o banco de dados"));
        return 1;
    }
    bool desatualizado = false;
    ui::runCommand([&desatualizado] { desatualizado = VersaoDoEsquema(DM->MyLoja) < kVersaoEsquema; });
    if (desatualizado) {
        RegistraNoLog(programa, QStringLiteral("ERRO: ") + MensagemEsquemaDesatualizado());
        return 1;
    }
    bool feito = false;
    ui::runCommand([&] { feito = trabalho(); });
    return feito ? 0 : 1;
}

ProgramaDaSuite::~ProgramaDaSuite()
{
    // The windows go before the data module whose connections they use.
    m_janela.reset();
    // Each global is cleared only when it still points to this object, so a global set elsewhere
    // is left alone.
    if (frmGeral == m_geral.get())
        frmGeral = nullptr;
    m_geral.reset();
    if (frmLogin == m_login.get())
        frmLogin = nullptr;
    m_login.reset();
    if (DM == m_dm.get())
        DM = nullptr;
    m_dm.reset();
}

void ProgramaDaSuite::preparaAplicacao()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::loadQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil));
    sys::installInputWatcher();
}

bool ProgramaDaSuite::inicia(const CriaJanela &cria, const QString &grupo, int posicao)
{
    ui::installAcceleratorRouter();
    ui::installStorableTextGuard();
    QApplication::setApplicationName(QStringLiteral("Qox Sistemas"));
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_dm->semCopiaDeSeguranca();
    m_dm->create();
    m_geral = std::make_unique<TfrmGeral>();
    frmGeral = m_geral.get();
    bool desatualizado = false;
    // Unlike the unattended start, a closed MyLoja skips the version check here instead of ending
    // the run.
    ui::runCommand([&desatualizado] { desatualizado = DM->MyLoja.isOpen() && VersaoDoEsquema(DM->MyLoja) < kVersaoEsquema; });
    if (desatualizado) {
        ui::messages().show(QStringLiteral("ERRO"), MensagemEsquemaDesatualizado(), ui::MessageIcon::Error);
        return false;
    }
    bool conhecido = false;
    if (!ui::runCommand([this, &conhecido] { conhecido = usuarioDaLinha(); }))
        return false;
    if (!conhecido && !entra())
        return false;
    if (!grupo.isEmpty() && !ui::runCommand([&grupo, posicao] { VerificaPermissao(permissoes::get(grupo), posicao); }))
        return false;
    // A failed command and a factory that returns null both end the start.
    if (!ui::runCommand([this, &cria] { m_janela = cria(); }) || !m_janela)
        return false;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window is at most 1366 by 768, smaller on a smaller screen, and centred: on a 1280
        // by 720 area it fills the whole area.
        m_janela->resize(std::min(1366, area.width()), std::min(768, area.height()));
        m_janela->move(area.center() - m_janela->rect().center());
    }
    m_janela->show();
    if (m_arguments.contains(QStringLiteral("--smoke"))) {
        // The installed program's check: it starts, signs in and shows its window, then ends.
        std::fputs(qPrintable(m_janela->windowTitle() + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
        // The zero-delay quit runs once the event loop starts, after the window has been shown.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return true;
}

// The user of the parameter line, when setup_i knows that name: the first row
// of that name, as the sign-in takes it.
bool ProgramaDaSuite::usuarioDaLinha()
{
    const QString nome = UsuarioDaLinhaDeParametros(m_arguments).trimmed().toUpper();
    if (nome.isEmpty() || !DM->MyConnection1.isOpen())
        return false;
    data::Dataset *usuario = DM->tbsetup_i;
    usuario->close();
    usuario->setParam(QStringLiteral("Musu"), nome);
    usuario->open();
    // When no row has that name the user is unknown, and the sign-in window follows.
    if (usuario->isEmpty())
        return false;
    usuario::setNome(nome);
    CarregaPermissoes(DM->MyConnection1, usuario->value("Codigo"));
    return true;
}

bool ProgramaDaSuite::entra()
{
    m_login = std::make_unique<TfrmLogin>();
    frmLogin = m_login.get();
    TfrmLogin *login = m_login.get();
    // Leaving the sign-in only rejects the dialog instead of ending the whole program.
    login->encerraPrograma = [login] { login->reject(); };
    bool entrou = false;
    ui::runCommand([&entrou, login] {
        entrou = ui::messages().execModal(*login) == QDialog::Accepted;
        if (entrou)
            CarregaPermissoes(DM->MyConnection1, DM->tbsetup_i->value("Codigo"));
    });
    return entrou;
}
