// Fuzz target of the constraint statements: the input is a description
// file whose features, options, macros and constraint arrays are loaded
// into a constraint handler; every option of every feature is then
// checked, marked and solved, and every macro evaluated. Trial options
// must be empty after each question.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "constraints/cst_handler.h"
#include "model/pml_table.h"
#include "model/pml_tree.h"
#include "plat/sysroot.h"
#include "settings_fake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string kPath = u"C:\\fuzz\\cst.pmlt";
  static const std::string host = [] {
    const std::string h = plat::ToHostPath(kPath);
    std::system(("mkdir -p \"" + h.substr(0, h.rfind('/')) + "\"").c_str());
    return h;
  }();
  if (FILE* f = std::fopen(host.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  std::unique_ptr<Qzpf::CDeviceDescription_PlugIn_bin> description;
  try {
    Qzpf::CPmlTree tree(kPath);
    description = std::make_unique<Qzpf::CDeviceDescription_PlugIn_bin>(Qzpf::CPmlTable(tree));
  } catch (const Qzpf::CPmlError&) {
    return 0;
  }
  csttest::FakeModelMgr manager(description.get());
  auto handler = Qzpf::CCstHandler::Create(description.get(), &manager);
  auto clean = [&] {
    if (!handler->GetCstDMM()->GetTrialOptions().empty()) __builtin_trap();
  };
  std::vector<std::string> features;
  manager.GetFeatureList(&features);
  features.push_back("DocProp");
  if (features.size() > 16) features.resize(16);
  for (const auto& feature : features) {
    std::vector<std::string> options;
    manager.GetOptionList(feature, &options, 0);
    options.push_back("OPEN");
    if (options.size() > 16) options.resize(16);
    Qzpf::CCstOptionsInfo marks;
    handler->GetConstrainedOptions(nullptr, 0, feature, &marks);
    for (const auto& option : options) {
      Qzpf::CWhyCstInfo why;
      handler->CheckOptionChange(nullptr, 0, feature, option, &why);
      clean();
      Qzpf::CFinalSolutionsInfo solutions;
      handler->FindFinalSolutions(nullptr, 0, feature, option, &solutions);
      clean();
    }
  }
  handler->RefreshConstrainedFeatures();
  std::vector<std::string> macros;
  Qzpf::CPMLAccess access(description.get());
  access.GetValueTexts(nullptr, "*ConstraintMacro:", &macros, false);
  for (const auto& macro : macros) {
    Qzpf::OptionList list;
    handler->EvaluateMacro("@" + macro, features.empty() ? "" : features.front(), &list);
  }
  return 0;
}
