// test_city_record.cpp: the city record's layout field by field, the reset of a new game and the
// per-tick countdown.
#include <gtest/gtest.h>

#include "sim/city.h"

#include <cstddef>
#include <cstring>

namespace {

// The tests pin the byte layout of the city record to the saved-game layout, then check what a new
// game leaves in the records and how one counter runs down. Each row of this type pairs an
// expected offset and size, typed in by hand, with the values the compiler finds for the same
// field, so the layout test is a plain loop over the table. The other two tests work on the global
// records and the global city index, so each sets up the state it needs before it reads anything.
struct city_field {
  // The field's name is printed with a failed check, which would otherwise show only two numbers.
  const char* name;
  size_t offset; // as the saved-game layout gives it
  size_t size;   // bytes
  // These two come from offsetof and sizeof on the real record, while the two above are constants.
  // Filling both pairs from the record would make the comparison true by definition.
  size_t actual_offset;
  size_t actual_size;
};

// The field is named once and serves three times: #f turns it into text, offsetof finds its place
// and sizeof its length, without an object of the type. CITY_FIELD(tax_rate, 8, 4) becomes
// {"tax_rate", 8, 4, offsetof(city_record, tax_rate), sizeof(city_record::tax_rate)}. Renaming or
// removing a field in the record therefore stops the compilation here, while moving or resizing
// one is found when the test runs.
#define CITY_FIELD(f, off, bytes) {#f, off, bytes, offsetof(city_record, f), sizeof(city_record::f)}

// Rows must stay in ascending order of offset, because the overlap check compares each row only
// with the one before it. population_history starts at 60 and takes 9600 bytes, so the next row
// may start at 9660 and does. A gap is allowed: hospital_workers ends at 32 and population starts
// at 36. Offsets need not be multiples of the size, as death_sound_rotation takes 2 bytes at
// 17649. A new named field goes in at its place by offset, with numbers taken from the saved-game
// layout and not from the compiler.
const city_field city_fields[] = {
    CITY_FIELD(in_use, 2, 1),
    CITY_FIELD(played_flag, 3, 1),
    CITY_FIELD(tax_rate, 8, 4),
    CITY_FIELD(treasury, 12, 4),
    CITY_FIELD(happiness, 16, 4),
    CITY_FIELD(health_target, 20, 4),
    CITY_FIELD(health, 24, 4),
    CITY_FIELD(hospital_workers, 28, 4),
    CITY_FIELD(population, 36, 4),
    CITY_FIELD(population_last_month, 40, 4),
    CITY_FIELD(school_age, 44, 4),
    CITY_FIELD(academy_age, 48, 4),
    CITY_FIELD(tot_cap, 52, 4),
    CITY_FIELD(spare_cap, 56, 4),
    CITY_FIELD(population_history, 60, 9600),
    CITY_FIELD(population_history_index, 9660, 4),
    CITY_FIELD(population_history_count, 9664, 4),
    CITY_FIELD(people_by_age, 9668, 200),
    CITY_FIELD(population_by_level, 9868, 80),
    CITY_FIELD(births, 9948, 4),
    CITY_FIELD(deaths, 9952, 4),
    CITY_FIELD(people_lost, 9956, 4),
    CITY_FIELD(immigration_queue, 9960, 4),
    CITY_FIELD(emigration_queue, 9964, 4),
    CITY_FIELD(emigration_carry, 9968, 4),
    CITY_FIELD(immigration_carry, 9972, 4),
    CITY_FIELD(people_homeless, 9976, 4),
    CITY_FIELD(last_migration, 9980, 4),
    CITY_FIELD(population_year_average, 9984, 4),
    CITY_FIELD(population_year_sum, 9988, 4),
    CITY_FIELD(people_level_le3, 9992, 4),
    CITY_FIELD(people_level_ge12, 9996, 4),
    CITY_FIELD(population_year_count, 10000, 4),
    CITY_FIELD(yearly_update_due, 10004, 4),
    CITY_FIELD(births_round_robin, 10008, 4),
    CITY_FIELD(deaths_round_robin, 10012, 2),
    CITY_FIELD(immigrated_this_week, 10016, 4),
    CITY_FIELD(emigrated_this_week, 10020, 4),
    CITY_FIELD(immigrants_turned_away, 10024, 4),
    CITY_FIELD(migration_percent, 10028, 4),
    CITY_FIELD(emigration_cooldown, 10036, 4),
    CITY_FIELD(immigration_cooldown, 10040, 4),
    CITY_FIELD(immigrated_this_month, 10044, 4),
    CITY_FIELD(warehouse_round_robin, 10066, 2),
    CITY_FIELD(entry_x, 10104, 1),
    CITY_FIELD(entry_y, 10105, 1),
    CITY_FIELD(entry_grid_offset, 10106, 2),
    CITY_FIELD(exit_x, 10108, 1),
    CITY_FIELD(exit_y, 10109, 1),
    CITY_FIELD(exit_grid_offset, 10110, 2),
    CITY_FIELD(senate_x, 10112, 1),
    CITY_FIELD(senate_y, 10113, 1),
    CITY_FIELD(senate_grid_offset, 10114, 2),
    CITY_FIELD(senate_building_id, 10116, 4),
    CITY_FIELD(warehouse_room, 10122, 32),
    CITY_FIELD(warehouse_stock, 10154, 32),
    CITY_FIELD(trade_status, 10186, 32),
    CITY_FIELD(export_over, 10218, 32),
    CITY_FIELD(industry_mothballed, 10250, 32),
    CITY_FIELD(granary_stock, 10284, 28),
    CITY_FIELD(workshop_raw_stock, 10312, 24),
    CITY_FIELD(workshop_raw_room, 10336, 24),
    CITY_FIELD(food_stored, 10360, 4),
    CITY_FIELD(food_kinds_stored, 10364, 4),
    CITY_FIELD(food_kinds_eaten_max, 10368, 4),
    CITY_FIELD(resource_stockpiled, 10644, 64),
    CITY_FIELD(food_months, 10708, 4),
    CITY_FIELD(granaries_working, 10712, 4),
    CITY_FIELD(plebs_percent, 10716, 4),
    CITY_FIELD(workforce_potential, 10720, 4),
    CITY_FIELD(workforce, 10724, 4),
    CITY_FIELD(labor_categories, 10728, 200),
    CITY_FIELD(workers_employed, 10928, 4),
    CITY_FIELD(workers_unemployed, 10932, 4),
    CITY_FIELD(unemployment_percent, 10936, 4),
    CITY_FIELD(unemployment_shown, 10940, 4),
    CITY_FIELD(workers_needed, 10944, 4),
    CITY_FIELD(wages, 10948, 4),
    CITY_FIELD(wages_rome, 10952, 4),
    CITY_FIELD(wages_paid_this_year, 10960, 4),
    CITY_FIELD(ledger_wages_this_year, 10964, 4),
    CITY_FIELD(ledger_wages_last_year, 10968, 4),
    CITY_FIELD(tax_people_plebs_covered, 10972, 4),
    CITY_FIELD(tax_people_patricians_covered, 10976, 4),
    CITY_FIELD(tax_people_plebs_missed, 10980, 4),
    CITY_FIELD(tax_people_patricians_missed, 10984, 4),
    CITY_FIELD(tax_percent_plebs, 10988, 4),
    CITY_FIELD(tax_percent_patricians, 10992, 4),
    CITY_FIELD(tax_percent_all, 10996, 4),
    CITY_FIELD(taxes_plebs_this_year, 11000, 4),
    CITY_FIELD(taxes_patricians_this_year, 11004, 4),
    CITY_FIELD(taxes_missed_plebs_this_year, 11008, 4),
    CITY_FIELD(taxes_missed_patricians_this_year, 11012, 4),
    CITY_FIELD(ledger_taxes_this_year, 11016, 4),
    CITY_FIELD(ledger_taxes_last_year, 11020, 4),
    CITY_FIELD(tax_base_plebs_covered, 11024, 4),
    CITY_FIELD(tax_base_plebs_missed, 11028, 4),
    CITY_FIELD(tax_base_patricians_covered, 11032, 4),
    CITY_FIELD(tax_base_patricians_missed, 11036, 4),
    CITY_FIELD(ledger_exports_this_year, 11040, 4),
    CITY_FIELD(ledger_exports_last_year, 11044, 4),
    CITY_FIELD(ledger_imports_this_year, 11048, 4),
    CITY_FIELD(ledger_imports_last_year, 11052, 4),
    CITY_FIELD(interest_paid_this_year, 11056, 4),
    CITY_FIELD(ledger_interest_last_year, 11060, 4),
    CITY_FIELD(ledger_interest_this_year, 11064, 4),
    CITY_FIELD(ledger_sundries_last_year, 11068, 4),
    CITY_FIELD(ledger_sundries_this_year, 11072, 4),
    CITY_FIELD(ledger_construction_last_year, 11076, 4),
    CITY_FIELD(ledger_construction_this_year, 11080, 4),
    CITY_FIELD(ledger_salary_last_year, 11084, 4),
    CITY_FIELD(ledger_salary_this_year, 11088, 4),
    CITY_FIELD(salary_amount, 11092, 4),
    CITY_FIELD(salary_rank, 11096, 4),
    CITY_FIELD(salary_paid_this_year, 11100, 4),
    CITY_FIELD(ledger_income_last_year, 11104, 4),
    CITY_FIELD(ledger_income_this_year, 11108, 4),
    CITY_FIELD(ledger_expenses_last_year, 11112, 4),
    CITY_FIELD(ledger_expenses_this_year, 11116, 4),
    CITY_FIELD(ledger_net_last_year, 11120, 4),
    CITY_FIELD(ledger_net_this_year, 11124, 4),
    CITY_FIELD(ledger_balance_last_year, 11128, 4),
    CITY_FIELD(ledger_balance_this_year, 11132, 4),
    CITY_FIELD(trade_import_resource, 16768, 4),
    CITY_FIELD(trade_import_resource2, 16772, 4),
    CITY_FIELD(rating_culture, 16776, 4),
    CITY_FIELD(rating_prosperity, 16780, 4),
    CITY_FIELD(rating_peace, 16784, 4),
    CITY_FIELD(rating_favour, 16788, 4),
    CITY_FIELD(treasury_at_prosperity, 16808, 4),
    CITY_FIELD(culture_theatre_points, 16812, 4),
    CITY_FIELD(culture_religion_points, 16816, 4),
    CITY_FIELD(culture_school_points, 16820, 4),
    CITY_FIELD(culture_library_points, 16824, 4),
    CITY_FIELD(culture_academy_points, 16828, 4),
    CITY_FIELD(crimes_this_year, 16832, 4),
    CITY_FIELD(riots_this_year, 16836, 4),
    CITY_FIELD(houses_lacking_fountain, 16840, 4),
    CITY_FIELD(houses_lacking_well, 16844, 4),
    CITY_FIELD(houses_lacking_more_entertainment, 16848, 4),
    CITY_FIELD(houses_lacking_more_education, 16852, 4),
    CITY_FIELD(houses_lacking_education, 16856, 4),
    CITY_FIELD(houses_requiring_school, 16860, 4),
    CITY_FIELD(houses_requiring_library, 16864, 4),
    CITY_FIELD(houses_lacking_barber, 16872, 4),
    CITY_FIELD(houses_lacking_bathhouse, 16876, 4),
    CITY_FIELD(houses_lacking_food, 16880, 4),
    CITY_FIELD(hippodrome_placed, 16892, 4),
    CITY_FIELD(houses_lacking_clinic, 16896, 4),
    CITY_FIELD(houses_lacking_hospital, 16900, 4),
    CITY_FIELD(houses_requiring_barber, 16904, 4),
    CITY_FIELD(houses_requiring_bathhouse, 16908, 4),
    CITY_FIELD(houses_requiring_health, 16912, 4),
    CITY_FIELD(houses_lacking_religion, 16916, 12),
    CITY_FIELD(houses_requiring_religion, 16928, 4),
    CITY_FIELD(theatres_showing, 16932, 4),
    CITY_FIELD(theatre_shows_wanted, 16936, 4),
    CITY_FIELD(amphitheatres_showing, 16940, 4),
    CITY_FIELD(amphitheatre_shows_wanted, 16944, 4),
    CITY_FIELD(colosseums_showing, 16948, 4),
    CITY_FIELD(colosseum_shows_wanted, 16952, 4),
    CITY_FIELD(hippodromes_showing, 16956, 4),
    CITY_FIELD(hippodrome_shows_wanted, 16960, 4),
    CITY_FIELD(venue_most_wanted, 16964, 4),
    CITY_FIELD(average_entertainment, 16968, 4),
    CITY_FIELD(houses_lacking_entertainment, 16972, 4),
    CITY_FIELD(months_since_festival, 16976, 4),
    CITY_FIELD(god_target_mood, 16980, 5),
    CITY_FIELD(god_mood, 16985, 5),
    CITY_FIELD(god_wrath, 16990, 5),
    CITY_FIELD(god_blessing_done, 16995, 5),
    CITY_FIELD(god_small_curse_done, 17000, 5),
    CITY_FIELD(god_months_since_festival, 17020, 20),
    CITY_FIELD(god_shown, 17040, 4),
    CITY_FIELD(advice_happiness, 17048, 4),
    CITY_FIELD(protesters_this_week, 17052, 4),
    CITY_FIELD(criminals_this_week, 17056, 4),
    CITY_FIELD(advice_health, 17060, 4),
    CITY_FIELD(advice_religion, 17064, 4),
    CITY_FIELD(advice_education, 17068, 4),
    CITY_FIELD(advice_entertainment, 17072, 4),
    CITY_FIELD(rioters_in_city, 17076, 4),
    CITY_FIELD(rating_selected, 17080, 4),
    CITY_FIELD(culture_reason, 17084, 4),
    CITY_FIELD(prosperity_reason, 17088, 4),
    CITY_FIELD(peace_reason, 17092, 4),
    CITY_FIELD(favour_reason, 17096, 4),
    CITY_FIELD(rank, 17100, 4),
    CITY_FIELD(personal_savings, 17104, 4),
    CITY_FIELD(ledger_donations_last_year, 17116, 4),
    CITY_FIELD(ledger_donations_this_year, 17120, 4),
    CITY_FIELD(donation_amount, 17124, 4),
    CITY_FIELD(docks_list, 17128, 20),
    CITY_FIELD(animals_in_city, 17154, 2),
    CITY_FIELD(sea_trade_cities, 17156, 2),
    CITY_FIELD(land_trade_cities, 17158, 2),
    CITY_FIELD(sea_trade_cut_weeks, 17160, 2),
    CITY_FIELD(land_trade_cut_weeks, 17162, 2),
    CITY_FIELD(nof_docks, 17164, 2),
    CITY_FIELD(senate_placed, 17166, 2),
    CITY_FIELD(wharves_working, 17168, 2),
    CITY_FIELD(thefts_this_year, 17172, 2),
    CITY_FIELD(thefts_last_year, 17174, 2),
    CITY_FIELD(docker_import_resource, 17176, 4),
    CITY_FIELD(docker_export_resource, 17180, 4),
    CITY_FIELD(debt_state, 17184, 4),
    CITY_FIELD(debt_months, 17188, 4),
    CITY_FIELD(hidden_funds_added, 17192, 4),
    CITY_FIELD(barracks_x, 17196, 1),
    CITY_FIELD(barracks_y, 17197, 1),
    CITY_FIELD(barracks_grid_offset, 17198, 2),
    CITY_FIELD(barracks_building_id, 17200, 4),
    CITY_FIELD(people_sent_as_troops, 17228, 4),
    CITY_FIELD(keep_governing, 17236, 4),
    CITY_FIELD(keep_governing_months, 17240, 4),
    CITY_FIELD(keep_governing_extension, 17244, 4),
    CITY_FIELD(wage_rate_sum_this_year, 17248, 4),
    CITY_FIELD(tribute_estimate, 17252, 4),
    CITY_FIELD(tribute_paid, 17256, 4),
    CITY_FIELD(in_debt, 17260, 4),
    CITY_FIELD(years_in_debt, 17264, 4),
    CITY_FIELD(festival_god_chosen, 17268, 4),
    CITY_FIELD(festival_size_chosen, 17272, 4),
    CITY_FIELD(festival_size, 17276, 4),
    CITY_FIELD(festival_months_left, 17280, 4),
    CITY_FIELD(festival_god, 17284, 4),
    CITY_FIELD(festival_costs, 17288, 12),
    CITY_FIELD(festival_wine_needed, 17300, 4),
    CITY_FIELD(festival_grand_blocked, 17304, 4),
    CITY_FIELD(average_religion, 17308, 4),
    CITY_FIELD(average_education, 17312, 4),
    CITY_FIELD(average_health, 17316, 4),
    CITY_FIELD(religion_coverage, 17320, 4),
    CITY_FIELD(festival_cooldown, 17324, 4),
    CITY_FIELD(festival_cooldown2, 17328, 4),
    CITY_FIELD(unemployment_at_happiness, 17336, 4),
    CITY_FIELD(happiness_last, 17340, 4),
    CITY_FIELD(happiness_message_cooldown, 17344, 4),
    CITY_FIELD(happiness_reason, 17348, 4),
    CITY_FIELD(hostiles_timer, 17352, 4),
    CITY_FIELD(gift_size_chosen, 17372, 4),
    CITY_FIELD(gift_months_since, 17376, 4),
    CITY_FIELD(gifts_this_year, 17380, 4),
    CITY_FIELD(gift_kinds, 17388, 12),
    CITY_FIELD(gift_costs, 17400, 12),
    CITY_FIELD(salary_excess, 17412, 4),
    CITY_FIELD(goals_missed, 17416, 4),
    CITY_FIELD(request_penalty_code, 17420, 4),
    CITY_FIELD(favour_last_year, 17424, 4),
    CITY_FIELD(favour_trend, 17428, 4),
    CITY_FIELD(natives_are_restless, 17432, 4),
    CITY_FIELD(mission_in_place, 17440, 4),
    CITY_FIELD(native_meeting_x, 17444, 4),
    CITY_FIELD(native_meeting_y, 17448, 4),
    CITY_FIELD(wage_rate_sum_last_year, 17452, 4),
    CITY_FIELD(food_needed, 17456, 4),
    CITY_FIELD(granaries_understaffed, 17460, 4),
    CITY_FIELD(granaries_low_staff, 17464, 4),
    CITY_FIELD(granaries_low_staff_with_food, 17468, 4),
    CITY_FIELD(plague_due, 17480, 4),
    CITY_FIELD(export_price_doubled, 17488, 4),
    CITY_FIELD(enemies_to_remove, 17492, 4),
    CITY_FIELD(gods_angry_cooldown, 17500, 4),
    CITY_FIELD(food_eaten_this_month, 17504, 4),
    CITY_FIELD(food_stored_last_month, 17508, 4),
    CITY_FIELD(food_stored_this_month, 17512, 4),
    CITY_FIELD(riot_reason, 17516, 4),
    CITY_FIELD(tax_estimate, 17520, 4),
    CITY_FIELD(tutorial_senate_weeks, 17524, 4),
    CITY_FIELD(reserved50_x, 17528, 1),
    CITY_FIELD(reserved50_y, 17529, 1),
    CITY_FIELD(reserved50_grid_offset, 17530, 2),
    CITY_FIELD(reserved50_building_id, 17532, 4),
    CITY_FIELD(reserved50_placed, 17536, 4),
    CITY_FIELD(wharves_without_boat, 17584, 4),
    CITY_FIELD(enemies_in_city, 17588, 4),
    CITY_FIELD(wages_at_happiness, 17592, 4),
    CITY_FIELD(people_level_le1, 17596, 4),
    CITY_FIELD(people_level_ge10, 17600, 4),
    CITY_FIELD(imperial_soldiers_in_city, 17604, 4),
    CITY_FIELD(emperor_army_weeks, 17608, 4),
    CITY_FIELD(favour_warnings, 17612, 4),
    CITY_FIELD(emperor_army_countdown, 17616, 4),
    CITY_FIELD(emperor_army_message_shown, 17620, 4),
    CITY_FIELD(buildings_lost_to_attacks, 17624, 4),
    CITY_FIELD(peaceful_years, 17628, 4),
    CITY_FIELD(battle_city, 17632, 1),
    CITY_FIELD(battle_enemy_strength, 17633, 1),
    CITY_FIELD(battle_army_strength, 17634, 1),
    CITY_FIELD(battle_enemy_months, 17635, 1),
    CITY_FIELD(battle_return_months, 17636, 1),
    CITY_FIELD(battle_army_months, 17637, 1),
    CITY_FIELD(battle_recapture_months, 17638, 1),
    CITY_FIELD(battles_won, 17639, 1),
    CITY_FIELD(battles_begun, 17640, 1),
    CITY_FIELD(battle_victories_counted, 17641, 1),
    CITY_FIELD(battle_enemy_step, 17642, 1),
    CITY_FIELD(battle_army_step, 17643, 1),
    CITY_FIELD(legions_count, 17644, 1),
    CITY_FIELD(legions_for_empire, 17645, 1),
    CITY_FIELD(legion_soldiers, 17647, 1),
    CITY_FIELD(arches_built, 17648, 1),
    CITY_FIELD(death_sound_rotation, 17649, 2),
    CITY_FIELD(arrow_sound_counter, 17651, 1),
    CITY_FIELD(first_warehouse_id, 17652, 4),
    CITY_FIELD(soldiers_in_city, 17656, 4),
    CITY_FIELD(hit_sound_counters, 17660, 8),
    CITY_FIELD(wolf_howl_countdown, 17668, 1),
    CITY_FIELD(class_penalty_turn, 17675, 1),
    CITY_FIELD(emperor_armies_sent, 17676, 4),
    CITY_FIELD(emperor_army_size, 17680, 4),
    CITY_FIELD(emperor_army_losses, 17684, 4),
    CITY_FIELD(legionary_legions, 17688, 4),
    CITY_FIELD(population_highest, 17692, 4),
    CITY_FIELD(wages_estimate, 17696, 4),
    CITY_FIELD(wine_sources, 17700, 4),
    CITY_FIELD(max_prosperity, 17704, 4),
    CITY_FIELD(road_networks, 17708, 80),
    CITY_FIELD(houses_lacking_second_wine, 17788, 4),
    CITY_FIELD(flotsam_special, 17792, 4),
    CITY_FIELD(horses_racing, 17796, 4),
    CITY_FIELD(first_race_shown, 17800, 4),
    CITY_FIELD(first_colosseum_shown, 17804, 4),
    CITY_FIELD(first_emigration_shown, 17808, 4),
    CITY_FIELD(lost_shown, 17812, 4),
    CITY_FIELD(won_shown, 17816, 4),
    CITY_FIELD(rank_start_saved, 17820, 4),
    CITY_FIELD(tutorial_fire_noted, 17824, 4),
    CITY_FIELD(tutorial_plague_noted, 17828, 4),
    CITY_FIELD(natives_attacking, 17832, 4),
};

// The check works at three levels: the total sizes, each named field, and the order of the rows.
// The last row ends at 17836 and the record at 18068, so for the 232 bytes after it the total size
// is the only guard.
TEST(CityRecord, LayoutFieldByField) {
  EXPECT_EQ(sizeof(city_record), 18068u);
  // This measures the whole array, two records of 18068 bytes each. The array has a record 0 and a
  // record 1, and the test of the reset below relies on both.
  EXPECT_EQ(sizeof(city_records), 36136u);
  // The table gives labor_categories 200 bytes, which is room for ten rows of 20. The row's size
  // is checked by itself because the field's total would also fit other splits, such as 20 rows of
  // 10.
  EXPECT_EQ(sizeof(labor_category_row), 20u);
  // EXPECT lets the loop run on after a failure, so every field that is off gets reported. A
  // single field inserted or widened moves all those behind it; the first name in the output is
  // then the place to look.
  for (const city_field& f : city_fields) {
    EXPECT_EQ(f.actual_offset, f.offset) << f.name;
    // The size is needed beside the offset: a field that became smaller, with padding or a
    // reserved row taking up the rest, would leave all later offsets right and still read the
    // wrong number of bytes.
    EXPECT_EQ(f.actual_size, f.size) << f.name;
  }
  // The named fields and the reserved rows between them cover the record without overlap.
  for (size_t i = 1; i < std::size(city_fields); i++)
    EXPECT_LE(city_fields[i - 1].offset + city_fields[i - 1].size, city_fields[i].offset) << city_fields[i].name;
}

// The test builds the whole record as it should be after cityInit and compares it byte by byte. A
// default that is added, dropped or changed in cityInit has to be matched here, and so does one in
// a reserved field, since the comparison covers the bytes without a name as well.
TEST(CityRecord, InitLeavesZerosBeyondTheDefaultsAndTheGods) {
  // The records are filled with a pattern other than 0 first. In fresh global memory, which is
  // zero already, a reset that skipped some bytes would go unnoticed.
  std::memset(city_records, 0xAB, sizeof(city_records));
  // These bytes are separate from the records, so the fill above does not reach them; they get a
  // value of their own that the reset has to clear.
  city_reserved_bytes[0] = city_reserved_bytes[1] = 7;
  city_index = 0; // as at program start: the defaults still go to record 1
  cityInit();
  // Static storage keeps a record of about 18 KB off the stack.
  static city_record expected;
  // Clearing by memset also covers bytes that belong to no field, and memcmp below looks at those
  // too.
  std::memset(&expected, 0, sizeof(expected));
  expected.health_target = 50;
  expected.health = 50;
  expected.happiness = 60;
  expected.wages_rome = 30;
  expected.wages = 30;
  // A reserved field with a start value: it belongs to the four bytes the table leaves open
  // between hospital_workers and population. Leaving it out here would make the comparison fail
  // although every named field is right.
  expected.reserved_00032 = 3;
  expected.tax_rate = 7;
  expected.trade_import_resource = 1;
  expected.trade_import_resource2 = 1;
  expected.months_since_festival = 1;
  expected.festival_size_chosen = 1;
  // Both moods start in the middle at 50 for all five gods. The other fields of the gods stay at
  // 0, including the months since each god's festival, whereas the city's own
  // months_since_festival starts at 1.
  for (int g = 0; g < 5; g++) {
    expected.god_target_mood[g] = 50;
    expected.god_mood[g] = 50;
  }
  // Record 1 is addressed directly and not through the index, which was set to 0 above. A reset
  // that wrote its defaults through the index would put them in record 0 and fail both this
  // comparison and the next.
  EXPECT_EQ(std::memcmp(&city_records[1], &expected, sizeof(expected)), 0);
  // Record 0 held the fill pattern too, so it has to be cleared, not merely left alone, and it
  // must get none of the defaults.
  static const city_record zero = {};
  EXPECT_EQ(std::memcmp(&city_records[0], &zero, sizeof(zero)), 0) << "record 0 stays all zero";
  EXPECT_EQ(city_reserved_bytes[0], 0);
  EXPECT_EQ(city_reserved_bytes[1], 0);
}

// The countdown is followed from 2 past its end, then from a negative value. Three calls on 2 give
// 1, 0 and 0.
TEST(CityRecord, TickCountdownStopsAtZero) {
  // A fresh reset removes what an earlier test may have left in the global records, so the result
  // does not depend on the order in which the tests run.
  cityInit();
  // The reset test leaves the index at 0, so it is set here before the city is fetched. The
  // reference below is bound once and would not follow a later change of the index.
  city_index = CITY_PLAYED;
  city_record& c = cityPlayed();
  // The counter has no name of its own; the table leaves two bytes for it between
  // senate_building_id, which ends at 10120, and warehouse_room at 10122.
  c.reserved_10120 = 2;
  cityTickCountdown();
  EXPECT_EQ(c.reserved_10120, 1);
  cityTickCountdown();
  cityTickCountdown();
  // The last of the three calls found 0 already and had to leave it, so the counter rests there
  // and does not go on to -1.
  EXPECT_EQ(c.reserved_10120, 0);
  c.reserved_10120 = -4; // only a value above 0 counts down
  cityTickCountdown();
  // This tells a test for above 0 from a test for not 0: the second would also have passed the
  // steps above, but would turn -4 into -5 here.
  EXPECT_EQ(c.reserved_10120, -4);
}

} // namespace
