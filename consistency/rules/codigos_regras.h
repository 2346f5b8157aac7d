#pragma once
// The finding codes each family of the establishment rule pass can report,
// in one place: the tests compare them with what the rules produce.
#include <array>
#include <string_view>

namespace consiste::codigos {

// Qualifications, contract rules, adhesions and goals.
inline constexpr std::array<std::string_view, 6> kListasCodificadas = {"1024", "0426", "0427", "0208", "0221",
                                                                       "0240"};
// Characterisation sub-lists, from complementary addresses to care provided.
inline constexpr std::array<std::string_view, 17> kCaracterizacao = {
    "0392", "0762", "0763", "0355", "1051", "1055", "0178", "0799", "0134",
    "0315", "0139", "0123", "0072", "0042", "0132", "0043", "0046"};
// Specialised services (with the characteristic codes 0021, 0022, 0024, 0026).
inline constexpr std::array<std::string_view, 39> kServicos = {
    "0393", "0903", "0979", "0980", "1032", "0981", "0172", "0023", "0345", "0352", "0347", "0391", "0349",
    "0155", "0346", "0358", "0348", "0350", "0338", "0458", "0336", "0266", "0792", "0807", "0808", "0809",
    "0810", "0797", "0798", "0143", "0021", "0022", "0024", "0026", "0001", "0003", "0004", "0027", "1045"};
// Outsourced providers and required equipment.
inline constexpr std::array<std::string_view, 10> kPrestadores = {"0459", "0462", "0441", "0159", "0552",
                                                                  "0390", "0031", "0038", "0040", "0041"};
// Mobile units, incentives, contracts and therapeutic residences.
inline constexpr std::array<std::string_view, 12> kUnidadesMoveis = {"0976", "0977", "0833", "0802", "0803", "1035",
                                                                     "0472", "0878", "0881", "0874", "0875", "0277"};
// Shelter units, psychosocial care and residential regime.
inline constexpr std::array<std::string_view, 15> kAcolhimento = {"0896", "0888", "0889", "0894", "0895",
                                                                  "0900", "0898", "0897", "0910", "0914",
                                                                  "0907", "0908", "0909", "0915", "0916"};

}  // namespace consiste::codigos

namespace consiste::codigos {

// The team loop's checks on the team record: team code, populations and
// dates, academy links, support-team links, team type against the
// establishment, deactivation types and the preceptor.
inline constexpr std::array<std::string_view, 33> kEquipes = {
    "0969", "0970", "0972", "0495", "0496", "0214", "0641", "0642", "1059", "0821", "0993",
    "0945", "0400", "0422", "0420", "0944", "0438", "0439", "0782", "0600", "0601", "0603",
    "0604", "0185", "1065", "1063", "1064", "1081", "1082", "1083", "0961", "1014", "0960"};

}  // namespace consiste::codigos

namespace consiste::codigos {

// The first closing rules, in the order of their first row: across teams
// and services; bank accounts; service, team and qualification
// cross-checks; identification, sphere, type and mandatory fields.
inline constexpr std::array<std::string_view, 113> kFechamentoA = {
    "0316", "0457", "0533", "0217", "0333", "0335", "0431", "0432", "0433", "0434", "0435", "0436", "0520",
    "0611", "0612", "0613", "0614", "0523", "0034", "0476", "0478", "0167", "0437",
    "0014", "0013", "0009", "0010", "0011",
    "0455", "0007", "0301", "0302", "0370", "0464", "0540", "0542", "0544", "0546", "0543", "0547", "0460",
    "0019", "0356", "0452", "0453", "0442", "0450", "0183", "0223", "0224", "0357", "0395", "0522", "0607",
    "0608", "0609", "0610", "0519", "0783", "0784", "0785", "0939", "0927", "0928", "0978", "0397", "0396",
    "0521", "0524", "0615", "0616", "0617", "0618", "0398", "0228", "0230",
    "0035", "0036", "0044", "0045", "0227", "0048", "0049", "0189", "0190", "0191", "0192", "0050", "0051",
    "0055", "0142", "0056", "0057", "0058", "0059", "0353", "0539", "0144", "0060", "0279", "0280", "0063",
    "0066", "0064", "0065", "0174", "0067", "0123", "0068", "0069", "0070", "0146", "0145"};

// The closing rules from the duplicates to the qualified professional of
// each own service, in the order the pass runs them.
inline constexpr auto kFechamentoB = std::to_array<std::string_view>({
    // Duplicates, manager, secretariat, pharmacy, cooperative, bonds, teaching, penitentiary.
    "0018", "0073", "0074", "0124", "0286", "0287", "0289", "0291", "0292", "0288", "0295", "0296",
    "0133", "0154", "0156", "0337", "0339", "0470", "0014", "0506", "0160", "0161", "0429", "0537",
    "0548", "0141", "0147", "0148", "0149", "0150", "0158", "0151", "0152", "0284", "0560", "0180",
    "0203", "0239", "0169", "0170", "0171",
    // The maintainer's record and bank data.
    "0281", "0076", "0077", "0078", "0123", "0079", "0848",
    // Special types, the mobile dental unit, disease notification.
    "0518", "1137", "1138", "0564", "0856", "0238", "0640", "1042", "1043", "0568", "0637", "1041",
    "0569", "0572", "0574", "0573", "0528", "0576", "0579", "0583", "0577", "0578",
    // Services and the teams that go with them.
    "0644", "0690", "0691", "0990", "0692", "0693", "0991", "0694", "0695", "0992", "0696", "0645",
    "0646", "0647", "0648", "0649", "0650", "0714", "0759", "0931", "0740", "0741", "0742", "0743",
    "0744", "0745", "0746", "0747", "0748", "0756", "0761", "0764", "0765", "0789", "0790", "0791",
    "0800", "0804", "0811", "0812", "0813", "0814", "0815", "0816", "0817", "0818", "0819", "0820",
    // Irregular numbers, residences, reception units, unit types.
    "0839", "0838", "0840", "0849", "0859", "0865", "0867", "0876", "0877", "0874", "0875", "0882",
    "0883", "0884", "0885", "0886", "0887", "0890", "0891", "0892", "0893", "0855", "0857", "0868",
    "0899", "0901", "0902", "0905", "0906", "0911", "0912", "0913", "0917", "0918", "0919", "0924",
    "0925", "0920", "0921", "0932", "0933", "0934", "0935", "0936", "0937", "0940", "0941", "0942",
    "0943", "0989", "1023", "1028", "0801", "1025", "1033", "1034", "1053", "1054", "1073", "1061",
    "1062", "1072", "1105", "1106", "1107", "1108", "1110", "1134", "1135", "1139", "1140", "1141",
    "1153",
    // The maintainer's health-fund mark.
    "0586", "0588", "0589", "0592", "0590", "0591",
    // Own services without a qualified professional.
    "0080",
});

// The team totals after the member loop: specialised teams, then the
// family-health, community-agent, oral-health, support and penitentiary teams.
inline constexpr std::array<std::string_view, 146> kTotaisEquipe = {
    "1007", "1011", "0958", "1026", "1124", "1142", "1125", "1143", "1126", "1144", "1128",
    "1146", "1127", "1145", "1129", "1147", "1130", "1148", "1131", "1149", "1132", "1150", "1133",
    "1151", "0822", "0823", "0829", "0824", "0825", "0628", "0626", "0786", "0619", "0621", "0623",
    "0871", "0872", "0697", "0698", "0699", "0700", "0869", "0709", "0705", "0706", "0999",
    "0998", "0996", "0997", "1095", "1100", "1096", "1097", "1098", "1099", "1092", "1091", "1101",
    "1084", "1085", "1086", "1087", "1088", "1089", "1090", "1079", "1080", "1078", "1077", "1076",
    "1074", "0651", "0652", "0654", "0657", "0659", "0669", "0670", "0671", "0672", "0673", "0674",
    "0675", "0676", "0722", "0726", "0723", "0727", "0731", "0733", "0735", "0724", "0728", "0732",
    "0734", "0736", "0725", "0729", "0730", "0720", "0719", "0721", "0715", "0716", "0717", "0718",
    "0444", "0445", "0466", "0218", "0314", "0774", "0775", "0769", "0777", "0778", "0776", "0948",
    "0946", "0197", "0830", "0831", "0202", "0250", "0267", "0268", "0269", "0270", "0271", "0272",
    "1066", "1067", "1068", "1069", "1070", "0204", "0205", "0209", "1060", "0229", "0200",
    "0199", "0201", "0605", "0787", "0930"
};

}  // namespace consiste::codigos
