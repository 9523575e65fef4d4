/*
 * Runs the CPF registration query from a dialog. The service is built from two configured
 * addresses. The first show asks it for a captcha picture, and Consultar sends the CPF, the birth
 * date and the typed captcha. A failure from either call is shown as a warning and changes nothing
 * else. A found person fills the read-only result boxes and, through gravaNoCliente, the client
 * dataset given to the constructor; that dataset is only put into editing, never posted here.
 */
#include "registers/uConsultaCPF.h"
#include "app/uDM.h"
#include "platform/data/Dataset.h"
#include "platform/system/ProgramFolder.h"
#include "platform/ui/Command.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Widgets.h"
#include "registers/Documentos.h"
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmConsultaCPF::TfrmConsultaCPF(data::Dataset *cliente, QWidget *parent)
    : QDialog(parent), m_cliente(cliente), m_servico(DM->config().geral.urlCpfCaptcha, DM->config().geral.urlCpf)
{
    setObjectName(QStringLiteral("TfrmConsultaCPF"));
    setWindowTitle(QStringLiteral("Consulta CPF (Receita Fazenda)"));
    resize(520, 520);

    // Builds a named line edit. Read-only result boxes take focus only by click, so Tab and Enter
    // pass over them and stay among the three input boxes.
    auto caixa = [this](const char *name, bool readOnly = false) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        if (readOnly)
            e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    edtCpf = caixa("edtCpf");
    edtCpf->setPlaceholderText(QStringLiteral("Digite o CPF: Sem Ponto ou Traços"));
    edtCpf->setToolTip(edtCpf->placeholderText());
    edtNascimento = caixa("edtNascimento");
    // The mask keeps the text in the dd/MM/yyyy shape that consultar parses it with.
    edtNascimento->setInputMask(QStringLiteral("99/99/9999;_"));
    imgCaptcha = new QLabel(this);
    imgCaptcha->setObjectName(QStringLiteral("imgCaptcha"));
    imgCaptcha->setMinimumSize(200, 60);
    imgCaptcha->setFrameShape(QFrame::Box);
    lblAtualizaCaptcha = new QLabel(QStringLiteral("<a href=\"#\">Atualizar Captcha</a>"), this);
    lblAtualizaCaptcha->setObjectName(QStringLiteral("lblAtualizaCaptcha"));
    connect(lblAtualizaCaptcha, &QLabel::linkActivated, this, [this] { ui::runCommand([this] { atualizaCaptcha(); }); });
    edtCaptcha = caixa("edtCaptcha");
    ui::forceUpperCase(edtCaptcha);
    btnConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setAutoDefault(false);
    connect(btnConsultar, &QPushButton::clicked, this, [this] { ui::runCommand([this] { consultar(); }); });
    // Enter and Tab go from the CPF to the birth date, then to the captcha.
    for (QLineEdit *e : {edtCpf, edtNascimento, edtCaptcha})
        ui::enterAsTab(this, e);
    setTabOrder(edtCpf, edtNascimento);
    setTabOrder(edtNascimento, edtCaptcha);
    setTabOrder(edtCaptcha, btnConsultar);

    edtNome = caixa("edtNome", true);
    edtSituacao = caixa("edtSituacao", true);
    edtDigito = caixa("edtDigito", true);
    edtComprovante = caixa("edtComprovante", true);
    edtEmitidoAs = caixa("edtEmitidoAs", true);
    edtDataInscricao = caixa("edtDataInscricao", true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Digite o CPF:"), edtCpf);
    form->addRow(QStringLiteral("Digite a Data de Nascimento:"), edtNascimento);
    form->addRow(imgCaptcha, lblAtualizaCaptcha);
    form->addRow(QStringLiteral("Digite o Captcha"), edtCaptcha);
    form->addRow(QString(), btnConsultar);
    auto *resultado = new QFormLayout;
    resultado->addRow(QStringLiteral("Nome da Pessoa Física"), edtNome);
    resultado->addRow(QStringLiteral("Situação Cadastral"), edtSituacao);
    resultado->addRow(QStringLiteral("Digito Verificador"), edtDigito);
    resultado->addRow(QStringLiteral("Código de controle do comprovante:"), edtComprovante);
    resultado->addRow(QStringLiteral("Comprovante emitido às:"), edtEmitidoAs);
    resultado->addRow(QStringLiteral("Data da Incrição"), edtDataInscricao);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addSpacing(12);
    v->addLayout(resultado);
    v->addStretch();
}

void TfrmConsultaCPF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag limits the captcha request to the first show; hiding and showing the dialog again
    // keeps the picture already fetched.
    if (m_captchaPedido)
        return;
    m_captchaPedido = true;
    // The one-second delay lets the dialog appear before the service call. With this as context,
    // the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(1000, this, [this] { ui::runCommand([this] { atualizaCaptcha(); }); });
}

void TfrmConsultaCPF::atualizaCaptcha()
{
    const QByteArray figura = m_servico.captcha();
    // An empty answer is the service's failure signal. Its reason from falha() is shown, and the
    // old picture and typed captcha are left as they were.
    if (figura.isEmpty()) {
        ui::showWarning(QStringLiteral("Atenção"), m_servico.falha());
        return;
    }
    QFile arquivo(sys::writableFilePath(QStringLiteral("captch.png")));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(figura);
    QPixmap pixmap;
    pixmap.loadFromData(figura);
    imgCaptcha->setPixmap(pixmap);
    edtCaptcha->clear();
    edtCpf->setFocus();
}

void TfrmConsultaCPF::consultar()
{
    // The request is not sent without a captcha; the cursor is put in the captcha box instead.
    if (edtCaptcha->text().isEmpty()) {
        ui::showMessage(QStringLiteral("É necessário digitar o captcha."));
        edtCaptcha->setFocus();
        return;
    }
    // A date that doesn't parse, such as the blank mask __/__/____, gives an invalid QDate, which
    // is still sent to the service.
    const QDate nascimento = QDate::fromString(edtNascimento->text(), QStringLiteral("dd/MM/yyyy"));
    const ConsultaCpf::Resultado resultado = m_servico.consulta(edtCpf->text(), nascimento, edtCaptcha->text());
    // A non-empty falha means the query failed. The result boxes keep the previous answer and the
    // client is untouched.
    if (!resultado.falha.isEmpty()) {
        ui::showWarning(QStringLiteral("Atenção"), resultado.falha);
        return;
    }
    edtNome->setText(resultado.nome);
    edtSituacao->setText(resultado.situacao);
    edtDigito->setText(resultado.digitoVerificador);
    edtComprovante->setText(resultado.comprovante);
    edtEmitidoAs->setText(resultado.emitidoAs);
    edtDataInscricao->setText(resultado.dataInscricao);
    gravaNoCliente(resultado, nascimento);
}

void TfrmConsultaCPF::gravaNoCliente(const ConsultaCpf::Resultado &resultado, const QDate &nascimento)
{
    // With no dataset, a closed one, or no current row while not editing, there is nowhere to
    // write, so the answer stays only on screen.
    if (!m_cliente || !m_cliente->isOpen() || (m_cliente->currentRow() < 0 && !m_cliente->isEditing()))
        return;
    // A row already being edited or inserted is written as it is. Otherwise the current row is
    // opened for editing, and the register must still save it.
    if (!m_cliente->isEditing())
        m_cliente->edit();
    data::Dataset &c = *m_cliente;
    data::setFittedText(c, QStringLiteral("Cpf"), edtCpf->text());
    // An invalid date is written as a date-typed null rather than an empty variant.
    c.setValue(QStringLiteral("Datanasc"), nascimento.isValid() ? QVariant(nascimento) : QVariant(QMetaType::fromType<QDate>()));
    data::setFittedText(c, QStringLiteral("Captcha"), edtCaptcha->text());
    data::setFittedText(c, QStringLiteral("Nome"), resultado.nome.toUpper());
    data::setFittedText(c, QStringLiteral("situcaocadastro"), resultado.situacao);
    data::setFittedText(c, QStringLiteral("comprovante"), resultado.comprovante);
    data::setFittedText(c, QStringLiteral("datainscricao"), resultado.dataInscricao);
    // The day, month and year columns are filled from the same date, which keeps them in step with
    // Datanasc.
    const PartesDaData partes = PartesDe(nascimento);
    c.setValue(QStringLiteral("Dia"), partes.dia);
    c.setValue(QStringLiteral("Mes"), partes.mes);
    c.setValue(QStringLiteral("Ano"), partes.ano);
}
