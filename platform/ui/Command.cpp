/*
 * Turns exceptions into messages for the user. databaseMessage maps server error codes to
 * Portuguese texts, showException picks a message box by exception type, and describeException
 * gives the same text as one line for a log. runCommand wraps a call so that no exception escapes
 * it. Loading this file also registers showException as the core error reporter.
 */
#include "platform/ui/Command.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/Errors.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageService.h"

namespace ui {

namespace {
// Errors outside a command (slots, timers) go to the same boxes.
const bool g_reporterInstalled = [] {
    // Runs during static initialization, so errors reported outside runCommand reach the same
    // boxes.
    core::setErrorReporter(&showException);
    return true;
}();
} // namespace

QString databaseMessage(int nativeCode, const QString &serverText)
{
    // A code with no case of its own falls to the default, which shows the number.
    switch (nativeCode) {
    case 0:    // raised by the program itself, already in Portuguese
    case 1644: // raised by a trigger for the user to read
        return serverText;
    case 1062: // duplicate entry
    case 1586:
        return QStringLiteral("Já existe um registro com este código.");
    case 1451: // row referenced by another table
        return QStringLiteral("O registro está em uso em outro cadastro e não pode ser excluído.");
    case 1452:
        return QStringLiteral("O código informado não existe no cadastro relacionado.");
    case 1406: // data too long
        return QStringLiteral("Um valor é maior do que o campo comporta.");
    case 1264: // out of range
        return QStringLiteral("Um valor está fora da faixa que o campo aceita.");
    case 1292: // incorrect date or number
    case 1366:
        return QStringLiteral("Um valor não é válido para o campo.");
    case 1048:
        return QStringLiteral("Um campo obrigatório não foi preenchido.");
    case 2002:
    case 2003:
    case 2005:
        return QStringLiteral("Não foi possível conectar ao servidor de banco de dados.");
    case 2006:
    case 2013:
    case 2055:
    case 1927:
    case 4031:
        return QStringLiteral("A conexão com o servidor de banco de dados foi perdida.");
    case 1205:
    case 1213:
    case 1467:
        return QStringLiteral("O registro está em uso por outro usuário; tente novamente.");
    default:
        return QStringLiteral("O servidor de banco de dados recusou a operação (erro %1).").arg(nativeCode);
    }
}

void showException(const std::exception_ptr &error)
{
    try {
        // Rethrowing inside try lets the catch clauses pick by type; the specific types are caught
        // before std::exception and the catch-all.
        std::rethrow_exception(error);
    } catch (const SilentAbort &) {
    } catch (const RuleError &e) {
        showWarning(e.title(), e.message());
    } catch (const data::DatabaseError &e) {
        // An unknown commit outcome takes precedence over the code's text, because the user must
        // check the data before repeating the save.
        const QString message = e.isCommitOutcomeUnknown()
                                    ? QStringLiteral("A conexão com o servidor caiu ao confirmar a gravação: não se sabe se ela foi feita. "
                                                     "Confira antes de repetir.")
                                    : databaseMessage(e.nativeCode(), e.text());
        // The server text becomes the detail only when it differs from the message, so codes 0 and
        // 1644 show it only once.
        showError(message, message == e.text() ? QString() : e.text());
    } catch (const ProgrammingError &e) {
        showError(e.text());
    } catch (const std::exception &e) {
        showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showError(QStringLiteral("Erro inesperado"));
    }
}

QString describeException(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort &) {
        return QStringLiteral("abandonado");
    } catch (const RuleError &e) {
        return e.message();
    } catch (const data::DatabaseError &e) {
        const QString message = databaseMessage(e.nativeCode(), e.text());
        // Unlike showException, this puts the server text in parentheses on the same line, and a
        // commit with an unknown outcome gets no text of its own.
        return message == e.text() ? message : message + QStringLiteral(" (") + e.text() + QLatin1Char(')');
    } catch (const ProgrammingError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Erro inesperado");
    }
}

bool runCommand(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (...) {
        showException(std::current_exception());
    }
    // Reached after the error was shown, a silent abort included, so the caller learns that the
    // command did not finish.
    return false;
}

} // namespace ui
