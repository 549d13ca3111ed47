#pragma once
// The substitution of macro parameters, LOCAL names and the parameters of repeat blocks.
#include <string>
#include <vector>

// Every word of the line that is one of `names` (any case) becomes the value at the same place
// (empty past the end of the values), all in one reading, so a value is not read again for
// names: outside quotes every whole word, and wherever & joins a name to other text (&p&, &p,
// p&), inside quotes too, the ampersands dropped. `buffer` is reused between calls.
void substitute_words(std::string& line, const std::vector<std::string>& names,
                      const std::vector<std::string>& values, std::string& buffer);
