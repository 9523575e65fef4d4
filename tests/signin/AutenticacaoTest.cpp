/*
 * Checks the sign-in lookups against a user row at code 90 whose password is stored scrambled with
 * the user key: the name is found and an unknown one is not, and only the exact password matches.
 */
#include "common/Scramble.h"
#include "signin/Autenticacao.h"
#include "tests/support/DatabaseSuite.h"

namespace {

class AutenticacaoTest : public DatabaseSuite
{
};

TEST_F(AutenticacaoTest, PasswordCheckUsesTheStoredScrambledBytes)
{
    db->main().execute(QStringLiteral("INSERT INTO setup_i (Codigo, USUARIO, SENHA) VALUES (90, 'TESTE', :s)"),
                       {{QStringLiteral("s"), scramble::applyToText(QStringLiteral("98ab"), scramble::kUserKey)}});
    EXPECT_TRUE(UsuarioCadastrado(db->main(), QStringLiteral("TESTE")));
    EXPECT_FALSE(UsuarioCadastrado(db->main(), QStringLiteral("NINGUEM")));
    EXPECT_TRUE(SenhaConfere(db->main(), 90, QStringLiteral("98ab")));
    EXPECT_FALSE(SenhaConfere(db->main(), 90, QStringLiteral("98ac")));
    // A code with no row, asked with an empty password, must not match.
    EXPECT_FALSE(SenhaConfere(db->main(), 91, QString()));
}

} // namespace
