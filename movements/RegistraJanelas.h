#pragma once

// Registers the movement windows by class name.
void RegistraJanelasMovimentos();
