/*
 * Defines the shift register window from a declaration and adds the save-time checks that the
 * declaration cannot express. The base RegisterWindow builds the boxes, grid and buttons, and rows
 * are listed by opening time, then by control number. The constructor hooks beforePost on the
 * window's dataset, so each insert or edit is checked before it is written. HoraDeTurnoValida is
 * the time rule that hook uses.
 */
#include "finance/uTurno.h"
#include "app/uDM.h"
#include "common/Permissao.h"
#include "platform/core/Errors.h"
#include "platform/ui/MessageService.h"
#include <QRegularExpression>

namespace {
ui::RegisterDeclaration declaracaoTurno()
{
    using B = ui::RegisterButton;
    return {.className = QStringLiteral("TFrmTurno"),
            .title = QStringLiteral("Turnos"),
            .table = QStringLiteral("turno"),
            .orderBy = QStringLiteral("horaabertura, controle"),
            .dataset = QStringLiteral("tbTurno"),
            .checkRight = permissoes::verificaGrupo(QStringLiteral("CAI")),
            .boxes = {{QStringLiteral("edtControle"), QStringLiteral("controle"), QStringLiteral("Turno"), {.readOnly = true}, 90},
                      {QStringLiteral("edtDescricao"), QStringLiteral("descricao"), QStringLiteral("&Descrição"), {.upperCase = true, .maxLength = 25}},
                      {QStringLiteral("edtAbertura"), QStringLiteral("horaabertura"), QStringLiteral("&Abertura"), {.inputMask = QStringLiteral("99:99")}, 90},
                      {QStringLiteral("edtFechamento"), QStringLiteral("horafechamento"), QStringLiteral("&Fechamento"),
                       {.inputMask = QStringLiteral("99:99")}, 90}},
            .grid = QStringLiteral("grdTurno"),
            .columns = {{QStringLiteral("controle"), QStringLiteral("Turno"), {}, 60},
                        {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}, 200},
                        {QStringLiteral("horaabertura"), QStringLiteral("Abertura"), {}, 90},
                        {QStringLiteral("horafechamento"), QStringLiteral("Fechamento")}},
            .buttons = {{QStringLiteral("Incluir"), B::Insert, 5, QStringLiteral("edtDescricao")},
                        {QStringLiteral("Alterar"), B::Edit, 5, QStringLiteral("edtDescricao")},
                        {QStringLiteral("Excluir"), B::Delete, 5, {}, {}, false, QStringLiteral("Deseja excluir o Turno?")},
                        {QStringLiteral("   Fechar   "), B::Close}},
            .closeOnCtrlF = true};
}
} // namespace

bool HoraDeTurnoValida(const QString &hora)
{
    // The pattern is anchored at both ends and compiled once: 07:30 and 23:59 match, while 24:00,
    // 7:30 and 07:30x do not.
    static const QRegularExpression formato(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return formato.match(hora).hasMatch();
}

TFrmTurno::TFrmTurno(QWidget *parent) : ui::RegisterWindow(DM->MyConnection1, declaracaoTurno(), parent)
{
    // Each throw stops the save and carries its message. The description is trimmed before the
    // check, so a description of only spaces counts as empty.
    dataset().beforePost = [](data::Dataset &d) {
        if (d.text(QStringLiteral("descricao")).trimmed().isEmpty())
            throw RuleError(QStringLiteral("Informe a descrição do turno !!!"));
        // Each time is checked on its own and never compared with the other, so a shift from 22:00
        // to 06:00 saves.
        for (const char *campo : {"horaabertura", "horafechamento"})
            if (!HoraDeTurnoValida(d.text(QLatin1String(campo))))
                throw RuleError(QStringLiteral("Hora inválida: use HH:MM (00:00 a 23:59) !!!"));
    };
}
