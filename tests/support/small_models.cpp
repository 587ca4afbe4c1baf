/*
 * Assembles each file from the bottom up, since an entity refers to others by the numbers that
 * adding them returned.
 */
#include "tests/support/small_models.h"

#include "tests/support/solid_fixture.h"

namespace kriges::test {

std::string small_solid() {
  IgesFile file;
  add_solid(file, prism(3));
  return file.text();
}

std::string small_assembly() {
  IgesFile file;
  // The factor 1.0 turns the shell's number into a double, which the braced list of doubles needs,
  // as it does not accept a narrowing int variable.
  const int body = file.add(186, {1.0 * add_shell(file, prism(4)), 1, 0}, {.status = dependent});
  const int part = file.add("308,0,4Hpart,1," + std::to_string(body), {.status = "00010200"});
  for (const double x : {0, 50}) file.add(408, {double(part), x, 0, 0, 1});
  file.add("116,7,8,9,0");
  return file.text();
}

std::string small_drawing() {
  IgesFile file;
  const int note = file.add("212,1,5,2.5,0.5,1,,0.5,0,0,1.0,2.0,3.0,5HHELLO");
  const int leader = file.add("214,2,0.5,0.25,3.0,1.0,2.0,4.0,2.0,4.0,6.0", {.form = 1, .status = dependent});
  const int witness = file.add("106,1,3,0,0,0,1,0,2,0", {.form = 40, .status = dependent});
  file.add(216, {double(note), double(leader), 0, double(witness), 0});
  file.add("110,0,0,0,10,0,0");
  return file.text();
}

}  // namespace kriges::test
