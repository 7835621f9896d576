#pragma once
// What the window's controls tell screen readers, as on the desktop: an activity's name
// ("Activité 4 : Construction d'un carré") and its state ("terminée, S.O.S. demandé").
#include <cstdint>
#include <string>

class FormBase;

namespace webhost {

std::string ActivityName(int k);
std::string ActivityState(const FormBase& form, int k);
// A text of the window's markup without its codes.
std::string PlainMarkup(std::string_view markup);

}  // namespace webhost
