/*
 * Checks that ConfereSenhaDoPonto refuses, with a RuleError, a clock-in password that another
 * employee already holds. The test seeds two employees: one holding the password and one with no
 * password.
 */
#include "platform/core/Errors.h"
#include "registers/Funcionarios.h"
#include "tests/support/DatabaseSuite.h"

namespace {

class FuncionariosTest : public DatabaseSuite
{
};

TEST_F(FuncionariosTest, AClockInPasswordBelongsToOneEmployee)
{
    // Clearing both codes first lets the insert succeed even if an earlier run left these rows
    // behind.
    db->main().execute(QStringLiteral("DELETE FROM funcionario WHERE CodigoFuncionario IN (9501, 9502)"));
    db->main().execute(QStringLiteral("INSERT INTO funcionario (CodigoFuncionario, NomeFuncionario, senha) VALUES (9501, 'ANA', '4321'), "
                                      "(9502, 'BIA', NULL)"));
    const struct
    {
        const char *senha;
        QVariant codigo;
        bool recusada;
    } casos[] = {
        {"4321", 9502, true},       // another employee's
        {"4321", QVariant(), true}, // a new employee
        {"4321", 9501, false},      // her own, saved again
        {"9999", 9502, false},
        {"", 9502, false},          // no password: not checked
    };
    for (const auto &c : casos) {
        bool recusada = false;
        try {
            // A case counts as refused only when this call throws RuleError; any other exception
            // escapes and fails the test.
            ConfereSenhaDoPonto(db->main(), QString::fromLatin1(c.senha), c.codigo);
        } catch (const RuleError &e) {
            recusada = true;
            EXPECT_EQ(e.message(), QStringLiteral("Senha já usada por outro funcionário, escolha outra !!!"));
        }
        // The streamed password and code name the case that failed.
        EXPECT_EQ(recusada, c.recusada) << c.senha << ' ' << c.codigo.toString().toStdString();
    }
}

} // namespace
