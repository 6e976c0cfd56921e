#include "state.h"

namespace accueil {

std::int8_t nb1 = 0, nb2 = 0, nb3 = 0, nb4 = 0;
String nbtext1, nbtext2, nbtext3, nbtext4;
char sign1 = 0, sign2 = 0, sign3 = 0;
bool transflag = false;

} // namespace accueil
