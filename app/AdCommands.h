// Playscript commands for the ads: the simulated networks' conditions, what the player does
// with a full-screen ad, and what is on screen.
#pragma once

namespace bk {
class Driver;
void RegisterAdCommands(Driver& driver);
}  // namespace bk
