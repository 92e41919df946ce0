// recode TYPE: decodes standard input as a type of the AI model and prints the value encoded again.

#include <iostream>
#include <iterator>

#include "tests/support/model/Registry.h"

int main(int argc, char** argv) {
  using namespace quorvo;

  const test::Recoder* recoder = argc == 2 ? test::findRecoder(argv[1]) : nullptr;
  if (!recoder) {
    std::cerr << "usage: recode TYPE < document.json\nTYPE is one of:\n";
    for (const test::Recoder& known : test::recoders()) std::cerr << "  " << known.name << '\n';
    return 2;
  }
  try {
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    std::cout << recoder->recode(text, aiCoding).value_or("ok") << '\n';
  } catch (const platform::Error& error) {
    std::cerr << error.description() << '\n';
    return 1;
  }
}
