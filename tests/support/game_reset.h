// Every global of the game library back to its state at load; the world deletes what it owns.
#pragma once

void ResetGameGlobals();
