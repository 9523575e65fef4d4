#pragma once

// Registers the windows and reports of the finance feature.
void RegistraJanelasFinanceiro();
