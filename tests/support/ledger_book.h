#pragma once
// A complete book made by the book creator in a temp folder, for tests of the programs
// that read and write the ledger files.
//
//   qb::test::LedgerBook book({"1100,CHECKING,1000", "4000,SALES,-1000", "5100,SUPPLIES,"},
//                             /*year_end=*/12, /*fiscal_year=*/26, /*open_month=*/5,
//                             /*demo=*/false, /*names=*/{"SMITH,1 MAIN ST,,SALEM,OR,97301"});
//   book.path()          the book folder (drive A: of a session)
//   book.bytes("A.JRN")  a file's bytes; book.snapshot() every file's bytes
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/help_files.h"
#include "ledger/book_creator.h"
#include "support/temp_dir.h"

namespace qb::test {

class LedgerBook {
 public:
  // `names` are rows of a names CSV: "name,address1,address2,city,state,zip".
  explicit LedgerBook(const std::vector<std::string>& accounts = {}, int year_end = 12, int fiscal_year = 26,
                      int open_month = 5, bool demo = false, const std::vector<std::string>& names = {}) {
    ledger::BookOptions options;
    options.year_end_month = year_end;
    options.fiscal_year = fiscal_year;
    options.open_month = open_month;
    options.demo = demo;
    if (!accounts.empty()) {
      std::ofstream csv(dir_ / "accounts.csv");
      csv << "number,title,opening_balance\n";
      for (const auto& a : accounts) csv << a << "\n";
      options.accounts_csv = dir_ / "accounts.csv";
    }
    if (!names.empty()) {
      std::ofstream csv(dir_ / "names.csv");
      csv << "name,address1,address2,city,state,zip\n";
      for (const auto& n : names) csv << n << "\n";
      options.names_csv = dir_ / "names.csv";
    }
    options.extra_files = {{"QBK1.HLP", std::string(app::embedded_help_file(1))},
                           {"QBK2.HLP", std::string(app::embedded_help_file(2))}};
    ledger::create_book(path(), options);
  }
  std::filesystem::path path() const { return dir_ / "book"; }
  std::string bytes(const std::string& name) const {
    std::ifstream in(path() / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void write_file(const std::string& name, std::string_view content) const {
    std::ofstream out(path() / name, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(path()))
      files[e.path().filename().string()] = bytes(e.path().filename().string());
    return files;
  }

 private:
  TempDir dir_;
};

}  // namespace qb::test
