#pragma once

#include <string_view>

// The value of a data file token: its longest leading part of the form
//   [+-]? (digits [. digits*] | . digits) ([EeDd] [+-]? digits)?
// read as a decimal number in double precision, then stored as a float. A
// magnitude beyond the float range gives the largest float of that sign, never
// an infinity; a token without such a leading part gives 0. The rest of the
// token is ignored ("+7x" is 7, "3;4" is 3, "inf" and "0x10" are 0 and 0).
float ConvertNumberToken(std::string_view token);
