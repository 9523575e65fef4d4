#include "platform/ui/Command.h"
#include "platform/core/SilentAbort.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/MessageService.h"

namespace ui {

bool runCommand(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const SilentAbort &) {
    } catch (const data::DatabaseError &e) {
        showError(e.text());
    } catch (const std::exception &e) {
        showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showError(QStringLiteral("Erro inesperado"));
    }
    return false;
}

} // namespace ui
