#pragma once
#include "platform/net/SmtpClient.h"

// The opening e-mail of the first start of a day.
bool DeveEnviarEmailAbertura();
net::SmtpMessage MensagemAbertura(const QString &nomeLoja);
// Sends it when configured; a sending error is shown in a plain message box.
void EnviaEmailAbertura(const QString &nomeLoja);
