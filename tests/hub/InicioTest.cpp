/*
 * Checks that start-up refuses a database whose schema is behind: it shows one error titled ERRO,
 * opens no dialog and writes no start-up row to trabalhos.
 */
#include "app/AtualizacaoEsquema.h"
#include "tests/support/ProgramaFixture.h"

namespace {

using InicioTest = ProgramaFixture;

TEST_F(InicioTest, AnOlderDatabaseIsRefusedPlainly)
{
    // Deleting the current version's row makes the stored schema look older.
    db->store().execute(QStringLiteral("DELETE FROM versaoesquema WHERE versao = :v"), {{QStringLiteral("v"), kVersaoEsquema}});
    EXPECT_FALSE(inicia());
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("Banco de dados desatualizado: execute a atualização"));
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("ERRO"));
    EXPECT_TRUE(messages->dialogs.isEmpty()) << "no sign-in, no start-up work";
    EXPECT_EQ(valor(db->store(), QStringLiteral("SELECT COUNT(*) FROM trabalhos")).toInt(), 0);
}

} // namespace
