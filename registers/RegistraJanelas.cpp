#include "registers/RegistraJanelas.h"
#include "common/Funcoes.h"
#include "common/Janelas.h"
#include "platform/ui/MessageService.h"
#include "registers/uControle.h"
#include <QApplication>

void RegistraJanelasCadastros()
{
    janelas::registerWindow(QStringLiteral("TfrmControle"), [] {
        {
            TfrmControle janela(QApplication::activeWindow());
            ui::messages().execModal(janela);
        }
        LiberaMemoria();
    });
}
