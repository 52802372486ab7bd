#pragma once
// Numbers as people read them back: the shortest text that converts back to
// exactly the stored number (53.2 for the float nearest 53.2, not its nine
// digits 53.2000008). The batch program's --info and the window's value
// readout both write values this way, so the two always agree.

#include <string>

std::string ShortestNumberText(float value);
std::string ShortestNumberText(double value);
