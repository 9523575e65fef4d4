#pragma once

// Registers the report family's windows by class name.
void RegistraJanelasRelatorios();
