/*
 * Turns the words after "new" into BookOptions and has create_new_book make the folder. parse
 * walks the words once; when it fails it leaves one line in problem and returns nothing, and
 * new_command prints that line with the usage. Numbers are checked here for form only, so a month
 * of 13 passes parse and goes on to create_new_book.
 */
#include "app/new_command.h"

#include <charconv>
#include <optional>

#include "app/book.h"
#include "app/help_files.h"
#include "ledger/book_creator.h"

namespace qb::app {
namespace {

constexpr const char* kUsage =
    "usage: quillbook new BOOK [--company NAME] [--year-end MM] [--fiscal-year YY] [--open-month MM] "
    "[--day-first] [--cents-entry] [--first-check N] [--accounts FILE.csv] [--names FILE.csv] [--demo]";

// The whole text must be one number that fits an int. For "12" from_chars stops at the end and
// gives 12; for "12a" it stops at the a, so the end check refuses it. Empty text, a leading space
// and a leading plus sign are refused as well, while "-3" is accepted.
std::optional<int> number(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

struct Parsed {
  std::string book;
  ledger::BookOptions options;
};

// The parsed command line, or the one-line reason it is wrong.
std::optional<Parsed> parse(const std::vector<std::string>& args, std::string& problem) {
  Parsed p;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value is not looked at again as an option. The next
    // word is taken whatever it looks like: "--company --demo" names the company "--demo" and asks
    // for no demo book. The reference a still means the option after the step.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        problem = a + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    // Both ways to fail, no value and not a number, have filled in problem by the time nothing is
    // returned, so callers just return.
    auto number_value = [&](const char* what) -> std::optional<int> {
      auto v = value();
      if (!v) return std::nullopt;
      auto n = number(*v);
      if (!n) problem = std::string(what) + " \"" + *v + "\" is not a number";
      return n;
    };
    if (a == "--demo") {
      p.options.demo = true;
    } else if (a == "--day-first") {
      p.options.day_first = true;
    } else if (a == "--cents-entry") {
      p.options.cents_entry = true;
    } else if (a == "--first-check") {
      auto v = number_value("first check number");
      if (!v) return std::nullopt;
      p.options.first_check = *v;
    } else if (a == "--company") {
      auto v = value();
      if (!v) return std::nullopt;
      p.options.company = *v;
    } else if (a == "--year-end") {
      auto v = number_value("year-end month");
      if (!v) return std::nullopt;
      p.options.year_end_month = *v;
    } else if (a == "--fiscal-year") {
      auto v = number_value("fiscal year");
      if (!v) return std::nullopt;
      p.options.fiscal_year = *v;
    } else if (a == "--open-month") {
      auto v = number_value("open month");
      if (!v) return std::nullopt;
      p.options.open_month = *v;
    } else if (a == "--accounts") {
      auto v = value();
      if (!v) return std::nullopt;
      p.options.accounts_csv = *v;
    } else if (a == "--names") {
      auto v = value();
      if (!v) return std::nullopt;
      p.options.names_csv = *v;
    } else if (a.rfind("--", 0) == 0) {
      problem = "unknown option " + a;
      return std::nullopt;
    } else if (p.book.empty()) {
      // An empty book stands for "none given yet", so an empty word does not count as a folder
      // and, alone, ends in the message below. A word with a single dash gets here too, as only
      // "--" marks an option.
      p.book = a;
    } else {
      problem = "more than one book folder given: " + p.book + " and " + a;
      return std::nullopt;
    }
  }
  if (p.book.empty()) {
    problem = "no book folder given";
    return std::nullopt;
  }
  return p;
}

}  // namespace

int new_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage << "\n"
        << "  --company NAME       the company name (default MY COMPANY)\n"
        << "  --year-end MM        the month the fiscal year ends in (default 12)\n"
        << "  --fiscal-year YY     the fiscal year, by the year of its first month (default: now)\n"
        << "  --open-month MM      the month open for entry (default: this month)\n"
        << "  --day-first          dates are shown and typed DD/MM/YY instead of MM/DD/YY\n"
        << "  --cents-entry        an amount typed without a decimal point is in cents\n"
        << "  --first-check N      the first check number offered for each cash account\n"
        << "  --accounts FILE.csv  header number,title,opening_balance (debit positive, credit negative)\n"
        << "  --names FILE.csv     header name,address1,address2,city,state,zip[,detail1,detail2]\n"
        << "  --demo               the demo book: a small business with a year of transactions\n"
        << "CSV files are UTF-8; accented letters are kept where the code page of the book has them.\n";
    return 0;
  }
  std::string problem;
  auto parsed = parse(args, problem);
  if (!parsed) {
    err << "quillbook new: " << problem << " (" << kUsage << ")\n";
    return 2;
  }
  // Set after parsing, since no option names these files; each is a file name with its bytes,
  // copied out of the program.
  parsed->options.extra_files = {{"QBK1.HLP", std::string(embedded_help_file(1))},
                                 {"QBK2.HLP", std::string(embedded_help_file(2))}};
  try {
    create_new_book(parsed->book, parsed->options);
  } catch (const std::exception& e) {
    // The command line was in order by this point, so the usage line is left out.
    err << "quillbook new: " << e.what() << "\n";
    return 1;
  }
  out << "created the book " << parsed->book << "\n";
  return 0;
}

}  // namespace qb::app
