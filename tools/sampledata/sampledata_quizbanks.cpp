// Sample question banks of the timed quiz and the lantern riddles: the seven bank files of the program
// folder, each with generated sums whose first answer is the right one (the way the banks store it), masked
// with the bank's own key.
#include <string>
#include <vector>

#include "features/lottery/qe_quizbank.h"
#include "sampledata.h"

namespace sampledata {
namespace sampledata_quizbanks {

// Forty questions per bank: "第n题: a + b = ?" with the sum first and three near misses.
std::vector<TQuizRecord> SampleBank(int kind) {
  std::vector<TQuizRecord> bank;
  for (int n = 1; n <= 40; ++n) {
    const int a = 3 * n + kind, b = 7 * kind + n % 9;
    TQuizRecord r;
    r.Question = "第" + std::to_string(n) + "题: " + std::to_string(a) + " + " + std::to_string(b) + " = ?";
    r.Answers = {std::to_string(a + b), std::to_string(a + b + 1), std::to_string(a + b - 2), std::to_string(a + b + 10)};
    bank.push_back(std::move(r));
  }
  return bank;
}

void AddQuizBanks(SampleFolder& f) {
  for (int kind = 1; kind <= 7; ++kind) {
    std::string name = QuizBankFile(kind);
    for (char& c : name)
      if (c == '\\') c = '/';
    f.progFiles[name] = WriteQuizBank(SampleBank(kind), QuizBankKey(kind));
  }
}

const TSampleRegistration kQuizBanks("quizbanks", AddQuizBanks);

}  // namespace sampledata_quizbanks
}  // namespace sampledata
