#include "platform/ui/Command.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/Errors.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageService.h"

namespace ui {

namespace {
// Errors outside a command (slots, timers) go to the same boxes.
const bool g_reporterInstalled = [] {
    core::setErrorReporter(&showException);
    return true;
}();
} // namespace

QString databaseMessage(int nativeCode, const QString &serverText)
{
    QString message;
    switch (nativeCode) {
    case 1062: // duplicate entry
    case 1586:
        message = QStringLiteral("Já existe um registro com este código.");
        break;
    case 1451: // row referenced by another table
        message = QStringLiteral("O registro está em uso em outro cadastro e não pode ser excluído.");
        break;
    case 1452:
        message = QStringLiteral("O código informado não existe no cadastro relacionado.");
        break;
    case 1406: // data too long
        message = QStringLiteral("Um valor é maior do que o campo comporta.");
        break;
    case 1048:
        message = QStringLiteral("Um campo obrigatório não foi preenchido.");
        break;
    case 2002:
    case 2003:
    case 2005:
        message = QStringLiteral("Não foi possível conectar ao servidor de banco de dados.");
        break;
    case 2006:
    case 2013:
    case 2055:
    case 1927:
    case 4031:
        message = QStringLiteral("A conexão com o servidor de banco de dados foi perdida.");
        break;
    case 1205:
    case 1213:
        message = QStringLiteral("O registro está em uso por outro usuário; tente novamente.");
        break;
    default:
        return serverText;
    }
    return message + QStringLiteral("\n\n") + serverText;
}

void showException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort &) {
    } catch (const RuleError &e) {
        showWarning(e.title(), e.message());
    } catch (const data::DatabaseError &e) {
        showError(databaseMessage(e.nativeCode(), e.text()));
    } catch (const ProgrammingError &e) {
        showError(e.text());
    } catch (const std::exception &e) {
        showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showError(QStringLiteral("Erro inesperado"));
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
    return false;
}

} // namespace ui
