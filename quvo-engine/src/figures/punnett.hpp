// Gene bars and the Punnett square of genotype text inputs (engine-internal).
#pragma once

#include "figures/frame.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace quvo {

// A text input read as genotypes: two letters per gene, the same letter in either case.
struct Genotype {
    std::string name;
    std::string text;
    std::vector<std::string> pairs;
};

std::vector<Genotype> genotype_inputs(const FigureSubject &subject);
// The lower-cased first letter of every gene: AaBb and aaBB both give "ab".
std::string gene_key(const Genotype &g);
// The dominant pair, the heterozygous pair as entered (or upper then lower), the recessive pair.
std::vector<std::string> genotype_options(std::string_view pair);
std::string replace_gene(const Genotype &g, std::size_t gene, std::string_view pair);
// The gene bars, then the Punnett square, each when drawn.
std::vector<FigurePiece> punnett_figure(SampleBudget &budget, const FigureSubject &subject);

} // namespace quvo
