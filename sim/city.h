// city.h: the city record (the whole-city state of the simulation), its two copies and the reset
// of a new game.
#pragma once

#include <cstddef>
#include <cstdint>

// One labour category of the city record: 20 bytes.
struct labor_category_row {
  int32_t needed;       // +0 workers the category's buildings need
  int32_t allocated;    // +4 workers given to it
  int32_t access_total; // +8 summed road-access counters of its buildings
  int32_t buildings;    // +12 buildings counted in it
  int32_t priority;     // +16 player's priority 1..9, 0 none
};
static_assert(sizeof(labor_category_row) == 20);

// One entry of the list of the largest road networks: 8 bytes.
struct city_road_network {
  int32_t id;   // +0 network id of map_road_network
  int32_t size; // +4 road tiles in it
};
static_assert(sizeof(city_road_network) == 8);

// The whole state of one city beyond the grids, buildings and figures: 18,068 bytes, stored byte
// for byte in saved games, so every field keeps its offset, width and signedness. Reserved fields
// carry nothing of the game but keep their place. Little-endian; the host is asserted
// little-endian where the records are copied whole. Every field's offset is pinned in city.cpp.
#pragma pack(push, 1)
struct city_record {
  uint8_t reserved_00000[2];                   // +0x0000
  // 1 for the city being played; statistics and construction charges only then
  uint8_t in_use;                              // +0x0002
  // 1 in the played city after a game starts; nothing reads it
  uint8_t played_flag;                         // +0x0003
  uint8_t reserved_00004;                      // +0x0004
  // copied into every new building record, which never reads it
  uint8_t reserved_00005;                      // +0x0005
  uint8_t reserved_00006[2];                   // +0x0006
  int32_t tax_rate;                            // +0x0008 tax rate in percent (default 7)
  int32_t treasury;                            // +0x000c city funds in denarii (may be negative)
  int32_t happiness;                           // +0x0010 average house happiness 0..100 (default 60)
  int32_t health_target;                       // +0x0014 health the city moves toward (default 50)
  // city health 0..100 (default 50), moves 2 a month toward the target
  int32_t health;                              // +0x0018
  // workers in all hospitals (tick 33); plague deaths are reduced by it
  int32_t hospital_workers;                    // +0x001c
  // set to 3 by the reset and to 0 at each month-end feeding; nothing reads it
  int32_t reserved_00032;                      // +0x0020
  int32_t population;                          // +0x0024 people in the city ("Pop is" on the debug panel)
  int32_t population_last_month;               // +0x0028 population at the previous monthly recount
  int32_t school_age;                          // +0x002c people aged 0..13 (tick 33)
  int32_t academy_age;                         // +0x0030 people aged 14..20 (tick 33)
  int32_t tot_cap;                             // +0x0034 total housing capacity of all houses
  int32_t spare_cap;                           // +0x0038 room left in houses for newcomers
  int32_t population_history[2400];            // +0x003c population at each month end (ring of 200 years)
  int32_t population_history_index;            // +0x25bc next slot of population_history
  int32_t population_history_count;            // +0x25c0 filled slots of population_history
  int16_t people_by_age[100];                  // +0x25c4 people of each age 0..99
  // people living in houses of each level, set by the tax pass
  int32_t population_by_level[20];             // +0x268c
  int32_t births;                              // +0x26dc people born at the last yearly births pass
  int32_t deaths;                              // +0x26e0 people died at the last yearly ageing pass
  int32_t people_lost;                         // +0x26e4 people lost with destroyed or collapsed houses
  int32_t immigration_queue;                   // +0x26e8 people waiting to move into the city
  int32_t emigration_queue;                    // +0x26ec people waiting to leave the city
  int32_t emigration_carry;                    // +0x26f0 emigrants below 4 waiting to be sent with later ones
  int32_t immigration_carry;                   // +0x26f4 immigrants below 4 waiting to be sent with later ones
  int32_t people_homeless;                     // +0x26f8 people sent out homeless and not yet back in a house
  // size of the last immigrant (+) or emigrant (-) group applied
  int32_t last_migration;                      // +0x26fc
  int32_t population_year_average;             // +0x2700 population_year_sum / population_year_count
  int32_t population_year_sum;                 // +0x2704 sum of the populations found by the yearly recounts
  int32_t people_level_le3;                    // +0x2708 people in houses of level 0..3 (census)
  int32_t people_level_ge12;                   // +0x270c people in houses of level 12 and above (census)
  int32_t population_year_count;               // +0x2710 number of yearly recounts
  // set at the year end; the next migration job ages the people and recounts
  int32_t yearly_update_due;                   // +0x2714
  int32_t births_round_robin;                  // +0x2718 building id where adding one person per house resumes
  // building id where removing one person per house resumes
  int16_t deaths_round_robin;                  // +0x271c
  uint8_t reserved_10014[2];                   // +0x271e
  int32_t immigrated_this_week;                // +0x2720 immigrants given a house this week
  int32_t emigrated_this_week;                 // +0x2724 emigrants sent out this week
  int32_t immigrants_turned_away;              // +0x2728 immigrants this week for whom no house had room
  // weekly migration pressure from happiness: 100, 75, 50, 0, -10, -25, -50
  int32_t migration_percent;                   // +0x272c
  uint8_t reserved_10032[4];                   // +0x2730
  int32_t emigration_cooldown;                 // +0x2734 weeks without emigration after immigrants came (2)
  int32_t immigration_cooldown;                // +0x2738 weeks without immigration after emigrants left (2)
  // people placed by immigrants this month; cleared at month end
  int32_t immigrated_this_month;               // +0x273c
  int32_t reserved_10048;                      // +0x2740 never written (always 0)
  uint8_t reserved_10052[14];                  // +0x2744
  // building id where adding or removing loads over warehouses starts
  int16_t warehouse_round_robin;               // +0x2752
  uint8_t reserved_10068[36];                  // +0x2754
  uint8_t entry_x;                             // +0x2778 map entry point x (people, caravans arrive here)
  uint8_t entry_y;                             // +0x2779 map entry point y
  // map entry point as a grid offset, set at map load; nothing reads it
  int16_t entry_grid_offset;                   // +0x277a
  uint8_t exit_x;                              // +0x277c map exit point x
  uint8_t exit_y;                              // +0x277d map exit point y
  int16_t exit_grid_offset;                    // +0x277e map exit point as grid offset
  // tile x of the senate (`BUILDING_SENATE`, one per city); the next three fields complete its location
  uint8_t senate_x;                            // +0x2780
  uint8_t senate_y;                            // +0x2781 senate tile y
  int16_t senate_grid_offset;                  // +0x2782 senate grid offset; 0 when no senate stands
  int32_t senate_building_id;                  // +0x2784 senate building id, set when it is placed
  // counted down by `cityTickCountdown` each tick while above 0; nothing sets it
  int16_t reserved_10120;                      // +0x2788
  // loads warehouses can still take per resource ([0] = room in empty spaces)
  int16_t warehouse_room[16];                  // +0x278a
  int16_t warehouse_stock[16];                 // +0x27aa loads stored in warehouses per resource_type
  int16_t trade_status[16];                    // +0x27ca per resource 0 no trade, 1 import, 2 export
  // per resource loads kept back; only stock above is exported
  int16_t export_over[16];                     // +0x27ea
  // per resource 1 = its producers are switched off by the player
  int16_t industry_mothballed[16];             // +0x280a
  uint8_t reserved_10282[2];                   // +0x282a
  // summed over working granaries: [0] free capacity, [r] food of resource r
  int32_t granary_stock[7];                    // +0x282c
  int32_t workshop_raw_stock[6];               // +0x2848 raw loads held by workshops of each kind 1..5
  // raw loads workshops of each kind can still take (2 each)
  int32_t workshop_raw_room[6];                // +0x2860
  int32_t food_stored;                         // +0x2878 food in working granaries, all kinds
  // kinds of food held in granaries (1 when Rome supplies wheat)
  int32_t food_kinds_stored;                   // +0x287c
  int32_t food_kinds_eaten_max;                // +0x2880 most food kinds any house ate at the last month end
  uint8_t reserved_10372[272];                 // +0x2884
  // per resource 1 = carts keep it in warehouses (no delivery)
  int32_t resource_stockpiled[16];             // +0x2994
  // months of food: food_stored / food_needed (12 when Rome supplies wheat)
  int32_t food_months;                         // +0x29d4
  int32_t granaries_working;                   // +0x29d8 granaries with road access and at least 50 % staff
  int32_t plebs_percent;                       // +0x29dc percent of people living in houses below level 12
  int32_t workforce_potential;                 // +0x29e0 60 % of the people aged 20..49
  int32_t workforce;                           // +0x29e4 people available for work
  // one row per labour category; the tenth row is never used
  labor_category_row labor_categories[10];     // +0x29e8
  int32_t workers_employed;                    // +0x2ab0 workers given jobs by the labour allocation
  int32_t workers_unemployed;                  // +0x2ab4 workforce without a job
  int32_t unemployment_percent;                // +0x2ab8 unemployed share of the workforce in percent
  // smoothed unemployment percent shown to the player (rises at most 5 a month)
  int32_t unemployment_shown;                  // +0x2abc
  int32_t workers_needed;                      // +0x2ac0 jobs left unfilled (labour shortage)
  int32_t wages;                               // +0x2ac4 wage rate paid by the city (default 30)
  // the empire's reference wage (default 30, moved by random events)
  int32_t wages_rome;                          // +0x2ac8
  uint8_t reserved_10956[4];                   // +0x2acc
  int32_t wages_paid_this_year;                // +0x2ad0 wages paid so far this year
  int32_t ledger_wages_this_year;              // +0x2ad4 wages line shown for this year
  int32_t ledger_wages_last_year;              // +0x2ad8 wages of last year
  int32_t tax_people_plebs_covered;            // +0x2adc people in reached houses below level 12
  int32_t tax_people_patricians_covered;       // +0x2ae0 people in reached houses of level 12+
  int32_t tax_people_plebs_missed;             // +0x2ae4 people in unreached houses below level 12
  int32_t tax_people_patricians_missed;        // +0x2ae8 people in unreached houses of level 12+
  int32_t tax_percent_plebs;                   // +0x2aec percent of plebeian people reached by tax collectors
  int32_t tax_percent_patricians;              // +0x2af0 percent of patrician people reached
  int32_t tax_percent_all;                     // +0x2af4 percent of all people reached
  int32_t taxes_plebs_this_year;               // +0x2af8 taxes collected from plebeian houses this year
  int32_t taxes_patricians_this_year;          // +0x2afc taxes collected from patrician houses this year
  int32_t taxes_missed_plebs_this_year;        // +0x2b00 taxes unreached plebeian houses would have paid
  int32_t taxes_missed_patricians_this_year;   // +0x2b04 taxes unreached patrician houses would have paid
  int32_t ledger_taxes_this_year;              // +0x2b08 taxes line shown for this year
  int32_t ledger_taxes_last_year;              // +0x2b0c taxes of last year
  int32_t tax_base_plebs_covered;              // +0x2b10 monthly tax base of reached plebeian houses
  int32_t tax_base_plebs_missed;               // +0x2b14 monthly tax base of unreached plebeian houses
  int32_t tax_base_patricians_covered;         // +0x2b18 monthly tax base of reached patrician houses
  int32_t tax_base_patricians_missed;          // +0x2b1c monthly tax base of unreached patrician houses
  int32_t ledger_exports_this_year;            // +0x2b20 export income this year
  int32_t ledger_exports_last_year;            // +0x2b24 export income last year
  int32_t ledger_imports_this_year;            // +0x2b28 import cost this year
  int32_t ledger_imports_last_year;            // +0x2b2c import cost last year
  int32_t interest_paid_this_year;             // +0x2b30 interest paid so far this year
  int32_t ledger_interest_last_year;           // +0x2b34 interest of last year
  int32_t ledger_interest_this_year;           // +0x2b38 interest line shown for this year
  int32_t ledger_sundries_last_year;           // +0x2b3c sundries of last year
  // festivals, thefts, denarii sent to the emperor this year
  int32_t ledger_sundries_this_year;           // +0x2b40
  int32_t ledger_construction_last_year;       // +0x2b44 construction of last year
  int32_t ledger_construction_this_year;       // +0x2b48 construction paid this year less undo refunds
  int32_t ledger_salary_last_year;             // +0x2b4c salary of last year
  int32_t ledger_salary_this_year;             // +0x2b50 salary line shown for this year
  // governor's salary per month (salary_by_rank of salary_rank)
  int32_t salary_amount;                       // +0x2b54
  int32_t salary_rank;                         // +0x2b58 rank whose salary the governor draws (0..10)
  int32_t salary_paid_this_year;               // +0x2b5c salary paid so far this year
  int32_t ledger_income_last_year;             // +0x2b60 total income last year
  int32_t ledger_income_this_year;             // +0x2b64 total income this year
  int32_t ledger_expenses_last_year;           // +0x2b68 total expenses last year, tribute included
  int32_t ledger_expenses_this_year;           // +0x2b6c total expenses this year
  int32_t ledger_net_last_year;                // +0x2b70 net of last year
  int32_t ledger_net_this_year;                // +0x2b74 net of this year
  // treasury at last year end after tribute (start funds at scenario start)
  int32_t ledger_balance_last_year;            // +0x2b78
  int32_t ledger_balance_this_year;            // +0x2b7c last year's balance plus this year's net
  uint8_t reserved_11136[5600];                // +0x2b80
  int32_t reserved_16736;                      // +0x4160 cleared by each evolution pass
  uint8_t reserved_16740[4];                   // +0x4164
  int32_t reserved_16744;                      // +0x4168 cleared by each evolution pass
  uint8_t reserved_16748[4];                   // +0x416c
  int32_t reserved_16752;                      // +0x4170 cleared by each evolution pass
  uint8_t reserved_16756[4];                   // +0x4174
  int32_t reserved_16760;                      // +0x4178 cleared by each evolution pass
  uint8_t reserved_16764[4];                   // +0x417c
  int32_t trade_import_resource;               // +0x4180 rotating resource 1..15 caravans deliver next
  // second rotation for a caravan when no space takes the first
  int32_t trade_import_resource2;              // +0x4184
  int32_t rating_culture;                      // +0x4188 culture rating 0..100
  int32_t rating_prosperity;                   // +0x418c prosperity rating 0..100
  int32_t rating_peace;                        // +0x4190 peace rating 0..100
  int32_t rating_favour;                       // +0x4194 the emperor's favour 0..100 (start by difficulty)
  uint8_t reserved_16792[16];                  // +0x4198
  int32_t treasury_at_prosperity;              // +0x41a8 treasury at the last yearly prosperity pass
  int32_t culture_theatre_points;              // +0x41ac culture points from theatre coverage (0..25)
  int32_t culture_religion_points;             // +0x41b0 culture points from religion coverage (0..30)
  int32_t culture_school_points;               // +0x41b4 culture points from school coverage (0..15)
  int32_t culture_library_points;              // +0x41b8 culture points from library coverage (0..20)
  int32_t culture_academy_points;              // +0x41bc culture points from academy coverage (0..10)
  // thieves and protesters sent this year; the peace rating reads and clears it
  int32_t crimes_this_year;                    // +0x41c0
  // riots started this year; the peace rating reads and clears it
  int32_t riots_this_year;                     // +0x41c4
  // needs checks failed for want of fountain water (need 2)
  int32_t houses_lacking_fountain;             // +0x41c8
  // needs checks failed for want of well or fountain water (need 1)
  int32_t houses_lacking_well;                 // +0x41cc
  int32_t houses_lacking_more_entertainment;   // +0x41d0 failed: some entertainment, not enough
  int32_t houses_lacking_more_education;       // +0x41d4 failed: some education, not enough
  int32_t houses_lacking_education;            // +0x41d8 failed: no education at all
  int32_t houses_requiring_school;             // +0x41dc checks that passed an education need of 1 or 2
  int32_t houses_requiring_library;            // +0x41e0 checks that passed an education need of 2
  int32_t reserved_16868;                      // +0x41e4 cleared by each evolution pass
  int32_t houses_lacking_barber;               // +0x41e8 failed: no barber
  int32_t houses_lacking_bathhouse;            // +0x41ec failed: no baths
  int32_t houses_lacking_food;                 // +0x41f0 failed: too few kinds of food
  uint8_t reserved_16884[8];                   // +0x41f4
  // 1 while a hippodrome (`BUILDING_HIPPODROME`) stands; only one may be placed
  int32_t hippodrome_placed;                   // +0x41fc
  int32_t houses_lacking_clinic;               // +0x4200 failed: health need 1 unmet
  int32_t houses_lacking_hospital;             // +0x4204 failed: health need 2 or more unmet
  int32_t houses_requiring_barber;             // +0x4208 checks that passed a barber need of 1
  int32_t houses_requiring_bathhouse;          // +0x420c checks that passed a baths need of 1
  int32_t houses_requiring_health;             // +0x4210 checks that passed a health need of 1 or more
  int32_t houses_lacking_religion[3];          // +0x4214 failed: religion need 1, 2, 3 unmet
  int32_t houses_requiring_religion;           // +0x4220 checks that passed a religion need of 1 or more
  int32_t theatres_showing;                    // +0x4224 theatres with shows playing (tick 49)
  int32_t theatre_shows_wanted;                // +0x4228 theatres without a show
  int32_t amphitheatres_showing;               // +0x422c amphitheatre show slots playing
  int32_t amphitheatre_shows_wanted;           // +0x4230 2 per empty amphitheatre show slot
  int32_t colosseums_showing;                  // +0x4234 colosseum show slots playing
  int32_t colosseum_shows_wanted;              // +0x4238 3 per empty colosseum show slot
  int32_t hippodromes_showing;                 // +0x423c hippodromes with races
  int32_t hippodrome_shows_wanted;             // +0x4240 100 per hippodrome without races
  // 0 none, 1 theatre, 2 amphitheatre, 3 colosseum, 4 hippodrome: the venue kind with the most wanted shows
  int32_t venue_most_wanted;                   // +0x4244
  int32_t average_entertainment;               // +0x4248 average entertainment level of houses (tick 49)
  int32_t houses_lacking_entertainment;        // +0x424c failed: no entertainment at all
  int32_t months_since_festival;               // +0x4250 months since the last festival; +1 at each month end
  uint8_t god_target_mood[5];                  // +0x4254 mood each god moves toward
  uint8_t god_mood[5];                         // +0x4259 each god's mood 0..100 (reset to 50)
  uint8_t god_wrath[5];                        // +0x425e each god's wrath points 0..50
  // the god's blessing was given; cleared while its mood is below 50
  uint8_t god_blessing_done[5];                // +0x4263
  // the god's minor wrath struck; cleared while its mood is above 50
  uint8_t god_small_curse_done[5];             // +0x4268
  uint8_t reserved_17005[15];                  // +0x426d three rows of five bytes cleared by the gods' reset
  int32_t god_months_since_festival[5];        // +0x427c months since a festival for each god
  int32_t god_shown;                           // +0x4290 god (1..5) the religion advisor shows, 0 none
  uint8_t reserved_17044[4];                   // +0x4294
  int32_t advice_happiness;                    // +0x4298 advisor code remapped from the happiness reason
  int32_t protesters_this_week;                // +0x429c protester attempts since tick 44
  int32_t criminals_this_week;                 // +0x42a0 riot and thief attempts since tick 44
  // 0 none, 1 baths, 2 barber, 3 clinic, 4 hospital most lacking
  int32_t advice_health;                       // +0x42a4
  int32_t advice_religion;                     // +0x42a8 0 none, 1..3 religion need most lacking
  int32_t advice_education;                    // +0x42ac 0 none, 1 more education, 2 no education, 3 equal
  int32_t advice_entertainment;                // +0x42b0 0 none, 1 mostly no entertainment, 2 some lacking
  // rioters on the map, cleared and recounted each tick by the figure pass
  int32_t rioters_in_city;                     // +0x42b4
  // rating 1..4 whose explanation the ratings advisor shows; set there
  int32_t rating_selected;                     // +0x42b8
  // 1 school, 2 library, 3 academy, 4 religion, 5 theatre: weakest culture coverage
  int32_t culture_reason;                      // +0x42bc
  int32_t prosperity_reason;                   // +0x42c0 prosperity explanation 0..9
  int32_t peace_reason;                        // +0x42c4 peace explanation 0..8
  int32_t favour_reason;                       // +0x42c8 favour explanation 0..13
  // governor's rank in this mission (career rank or the scenario's)
  int32_t rank;                                // +0x42cc
  // governor's own money: salary in, gifts and donations out
  int32_t personal_savings;                    // +0x42d0
  uint8_t reserved_17108[8];                   // +0x42d4
  int32_t ledger_donations_last_year;          // +0x42dc money given to the city last year
  int32_t ledger_donations_this_year;          // +0x42e0 donations and the emperor's rescue sum this year
  int32_t donation_amount;                     // +0x42e4 amount chosen in the donation dialog
  int16_t docks_list[10];                      // +0x42e8 ids of working docks
  uint8_t reserved_17148[6];                   // +0x42fc
  // herd animals on the map, cleared and recounted each tick by the figure pass
  int16_t animals_in_city;                     // +0x4302
  // open sea trade cities counted by the trader pass (tick 32)
  int16_t sea_trade_cities;                    // +0x4304
  int16_t land_trade_cities;                   // +0x4306 open land trade cities counted by the trader pass
  // weeks no ship comes (48 after the random event); counted down at tick 32
  int16_t sea_trade_cut_weeks;                 // +0x4308
  int16_t land_trade_cut_weeks;                // +0x430a weeks no caravan comes (48 after the random event)
  int16_t nof_docks;                           // +0x430c number of entries in docks_list
  // 1 while a senate (`BUILDING_SENATE`) stands; only one may be placed
  int16_t senate_placed;                       // +0x430e
  int16_t wharves_working;                     // +0x4310 wharves with workers
  uint8_t reserved_17170[2];                   // +0x4312
  int16_t thefts_this_year;                    // +0x4314 denarii stolen this year
  int16_t thefts_last_year;                    // +0x4316 denarii stolen last year
  int32_t docker_import_resource;              // +0x4318 rotating resource index for dockers unloading imports
  int32_t docker_export_resource;              // +0x431c rotating resource index for dockers fetching exports
  // emperor's debt handling stage 0..4 while the treasury is negative
  int32_t debt_state;                          // +0x4320
  // months in the current debt stage; -1 while the treasury is not negative
  int32_t debt_months;                         // +0x4324
  // money added to the treasury by the hidden key combination; nothing reads it
  int32_t hidden_funds_added;                  // +0x4328
  // tile x of the barracks (`BUILDING_BARRACKS`, one per city); the next three fields complete its location
  uint8_t barracks_x;                          // +0x432c
  uint8_t barracks_y;                          // +0x432d barracks tile y
  int16_t barracks_grid_offset;                // +0x432e barracks grid offset; 0 when no barracks stands
  // the barracks building id: set when it is placed and by the building count of tick 33; weapons deliveries
  // go there
  int32_t barracks_building_id;                // +0x4330
  // set to 0 when the barracks is removed; nothing else uses it
  int32_t reserved_17204;                      // +0x4334
  uint8_t reserved_17208[20];                  // +0x4338
  int32_t people_sent_as_troops;               // +0x434c people taken from the city to fulfil troop requests
  uint8_t reserved_17232[4];                   // +0x4350
  int32_t keep_governing;                      // +0x4354 1 while the governor stays on after winning
  int32_t keep_governing_months;               // +0x4358 months left of staying on (24 or 60 when chosen)
  // months of the last keep-governing extension (24 or 60); cleared on leaving
  int32_t keep_governing_extension;            // +0x435c
  int32_t wage_rate_sum_this_year;             // +0x4360 sum of month-end wage rates this year
  int32_t tribute_estimate;                    // +0x4364 tribute expected at the coming year end
  int32_t tribute_paid;                        // +0x4368 tribute paid at the last year end
  // 1 when the treasury was not positive at the last year end
  int32_t in_debt;                             // +0x436c
  int32_t years_in_debt;                       // +0x4370 consecutive year ends in debt
  int32_t festival_god_chosen;                 // +0x4374 god 0..4 chosen in the festival dialog
  int32_t festival_size_chosen;                // +0x4378 festival size 1..3 chosen in the dialog
  int32_t festival_size;                       // +0x437c planned festival 1..3 (0 = none); cleared when held
  int32_t festival_months_left;                // +0x4380 months until the planned festival is held
  int32_t festival_god;                        // +0x4384 god 0..4 the planned festival honours
  int32_t festival_costs[3];                   // +0x4388 cost of a festival of size 1, 2, 3
  int32_t festival_wine_needed;                // +0x4394 wine loads a grand festival (size 3) takes
  int32_t festival_grand_blocked;              // +0x4398 1 = size 3 cannot be chosen (wine)
  int32_t average_religion;                    // +0x439c average religion level of houses
  int32_t average_education;                   // +0x43a0 average education level of houses
  int32_t average_health;                      // +0x43a4 average health level of houses
  int32_t religion_coverage;                   // +0x43a8 average of the five gods' coverage percentages
  // months before a festival again gives the full boost (12 after one)
  int32_t festival_cooldown;                   // +0x43ac
  // months before a festival inside the first cooldown gives its small boost
  int32_t festival_cooldown2;                  // +0x43b0
  uint8_t reserved_17332[4];                   // +0x43b4
  // unemployment percent seen by the last happiness pass (not read)
  int32_t unemployment_at_happiness;           // +0x43b8
  int32_t happiness_last;                      // +0x43bc city happiness after the previous pass
  int32_t happiness_message_cooldown;          // +0x43c0 passes before another low-happiness message (3)
  // 0 none, 1 food, 2 unemployment, 3 taxes, 4 wages, 5 class: the worst modifier of the last pass
  int32_t happiness_reason;                    // +0x43c4
  // 10 while rioters, natives or rebels attack, -1 each tick; prefects hunt only while > 0
  int32_t hostiles_timer;                      // +0x43c8
  int32_t reserved_17356[4];                   // +0x43cc cleared by the yearly peace pass
  int32_t gift_size_chosen;                    // +0x43dc gift 0..2 chosen in the gift dialog
  int32_t gift_months_since;                   // +0x43e0 months since the last gift to the emperor
  // gifts sent (0..4 counted) since gift_months_since last reached 12
  int32_t gifts_this_year;                     // +0x43e4
  uint8_t reserved_17384[4];                   // +0x43e8
  int32_t gift_kinds[3];                       // +0x43ec which description (text) each gift size shows
  int32_t gift_costs[3];                       // +0x43f8 cost of gift size 1, 2, 3 (cityCalcGiftSizes)
  // how far the salary rank exceeds the rank (favour explanation)
  int32_t salary_excess;                       // +0x4404
  int32_t goals_missed;                        // +0x4408 2 when a milestone year found a rating goal unmet
  // 3 after a request became overdue, 5 after one failed; the favour explanation reads it
  int32_t request_penalty_code;                // +0x440c
  int32_t favour_last_year;                    // +0x4410 favour after the previous yearly pass
  // 2 rising, 1 equal, 0 falling since the previous yearly pass
  int32_t favour_trend;                        // +0x4414
  int32_t natives_are_restless;                // +0x4418 natives' attack countdown
  int32_t reserved_17436;                      // +0x441c never written; the natives update reads it
  int32_t mission_in_place;                    // +0x4420 read when spawning walkers
  // tile x of the first native meeting place found at the start of a game
  int32_t native_meeting_x;                    // +0x4424
  int32_t native_meeting_y;                    // +0x4428 y of that meeting place
  // sum of month-end wage rates last year (ratings read it)
  int32_t wage_rate_sum_last_year;             // +0x442c
  int32_t food_needed;                         // +0x4430 food the city eats a month: half the population
  int32_t granaries_understaffed;              // +0x4434 granaries below 100 % staff
  int32_t granaries_low_staff;                 // +0x4438 granaries below 50 % staff
  int32_t granaries_low_staff_with_food;       // +0x443c of those, granaries still holding food
  uint8_t reserved_17472[8];                   // +0x4440
  // set by a god's wrath; the next month end with health below 40 brings plague without the random test
  int32_t plague_due;                          // +0x4448
  uint8_t reserved_17484[4];                   // +0x444c
  // 1 = exports earn double (GOD_SHIP's blessing) until year end
  int32_t export_price_doubled;                // +0x4450
  // enemy soldiers the war god's blessing will strike down (sets, spends)
  int32_t enemies_to_remove;                   // +0x4454
  uint8_t reserved_17496[4];                   // +0x4458
  int32_t gods_angry_cooldown;                 // +0x445c months before another gods-angry message (20)
  int32_t food_eaten_this_month;               // +0x4460 food eaten by houses at the last month end
  int32_t food_stored_last_month;              // +0x4464 food brought into granaries last month
  int32_t food_stored_this_month;              // +0x4468 food brought into granaries this month (+100 a load)
  // the discontent reason recorded when the last riot began
  int32_t riot_reason;                         // +0x446c
  int32_t tax_estimate;                        // +0x4470 taxes expected for the year
  // weekly checks of the first-mission goal step at which a senate stood
  int32_t tutorial_senate_weeks;               // +0x4474
  // tile x of the single `BUILDING_RESERVED_50`; the next three fields complete its location
  uint8_t reserved50_x;                        // +0x4478
  uint8_t reserved50_y;                        // +0x4479 its tile y
  int16_t reserved50_grid_offset;              // +0x447a its grid offset; 0 when none stands
  int32_t reserved50_building_id;              // +0x447c its building id, set when it is placed
  // 1 while the `BUILDING_RESERVED_50` stands; only one may be placed
  int32_t reserved50_placed;                   // +0x4480
  uint8_t reserved_17540[44];                  // +0x4484
  int32_t wharves_without_boat;                // +0x44b0 working wharves without a fishing boat
  int32_t enemies_in_city;                     // +0x44b4 enemy soldiers on the map, recounted each tick
  int32_t wages_at_happiness;                  // +0x44b8 wage rate seen by the last happiness pass (not read)
  int32_t people_level_le1;                    // +0x44bc people in houses of level 0..1 (census)
  int32_t people_level_ge10;                   // +0x44c0 people in houses of level 10 and above (census)
  int32_t imperial_soldiers_in_city;           // +0x44c4 the emperor's soldiers on the map, recounted each tick
  // weeks the emperor's army stays (192 when sent); drives its orders and message 20
  int32_t emperor_army_weeks;                  // +0x44c8
  // times favour fell to 10 or below with no army pending (message 19 the first time)
  int32_t favour_warnings;                     // +0x44cc
  // weeks until the emperor's army is sent (192 from a warning)
  int32_t emperor_army_countdown;              // +0x44d0
  // 1 once the message about the emperor's current army was posted
  int32_t emperor_army_message_shown;          // +0x44d4
  // buildings destroyed by attackers, at most 12 counted; the peace rating reads and clears it
  int32_t buildings_lost_to_attacks;           // +0x44d8
  // consecutive year ends without riots or buildings lost to attacks
  int32_t peaceful_years;                      // +0x44dc
  uint8_t battle_city;                         // +0x44e0 empire_city index of the distant-battle city
  uint8_t battle_enemy_strength;               // +0x44e1 strength of the enemy army of the distant battle
  uint8_t battle_army_strength;                // +0x44e2 strength of the legions sent (members x1/x2/x3)
  // months until the enemy reaches the battle city (24 at start; 0 = no battle)
  uint8_t battle_enemy_months;                 // +0x44e3
  // months until the legions sent to a distant battle are home again
  uint8_t battle_return_months;                // +0x44e4
  uint8_t battle_army_months;                  // +0x44e5 months until the sent legions arrive (0 = none sent)
  // 24 after a lost distant battle; the city is restored when it runs out
  uint8_t battle_recapture_months;             // +0x44e6
  // distant battles won; the build menu allows that many triumphal arches
  uint8_t battles_won;                         // +0x44e7
  uint8_t battles_begun;                       // +0x44e8 distant battles begun; nothing reads it
  // raised with battles_won at each distant victory; nothing reads it
  uint8_t battle_victories_counted;            // +0x44e9
  // the enemy army's step on its empire route (drawn on the empire map)
  uint8_t battle_enemy_step;                   // +0x44ea
  // the legions' step on their empire route (drawn on the empire map)
  uint8_t battle_army_step;                    // +0x44eb
  uint8_t legions_count;                       // +0x44ec legions in use, recounted by the legion pass
  // legions chosen for empire service that have members, recounted by the legion pass
  uint8_t legions_for_empire;                  // +0x44ed
  uint8_t reserved_17646[1];                   // +0x44ee
  uint8_t legion_soldiers;                     // +0x44ef members of all legions, recounted by the legion pass
  // triumphal arches placed; placing one adds 1, and the build menu offers the arch while it is below
  // `city_record.battles_won`
  uint8_t arches_built;                        // +0x44f0
  // rotating death sound: [0] citizens (sounds 150..153), [1] fighters (sounds 146..149)
  uint8_t death_sound_rotation[2];             // +0x44f1
  uint8_t arrow_sound_counter;                 // +0x44f3 enemy arrows until the arrow sound plays again (10)
  // the first warehouse met by the road-access job while this is 0
  int32_t first_warehouse_id;                  // +0x44f4
  // legion soldiers (`FIGURE_FORT_JAVELIN`, `FIGURE_FORT_MOUNTED`, `FIGURE_FORT_LEGIONARY`) on the map,
  // counted each tick
  int32_t soldiers_in_city;                    // +0x44f8
  // blows or steps until a battle sound plays again: [0] swords, [1] spears, [2] clubs, [3] marching, [4]
  // horses, [5] elephant toggle, [6] axes, [7] wolves
  uint8_t hit_sound_counters[8];               // +0x44fc
  uint8_t wolf_howl_countdown;                 // +0x4504 wolf herd moves until the next howl (12)
  uint8_t reserved_17669[6];                   // +0x4505
  // alternates 1/0; the class penalty applies on the passes where it was 1
  uint8_t class_penalty_turn;                  // +0x450b
  int32_t emperor_armies_sent;                 // +0x450c armies the emperor sent (size 32, 64, then 96 or 144)
  int32_t emperor_army_size;                   // +0x4510 soldiers in the emperor's last army
  // soldiers of that army killed; reaching the size ends it (favour +10 if below 35)
  int32_t emperor_army_losses;                 // +0x4514
  // legions of legionaries, recounted by the legion pass; the weapons demand reads it
  int32_t legionary_legions;                   // +0x4518
  int32_t population_highest;                  // +0x451c highest population reached
  int32_t wages_estimate;                      // +0x4520 wages expected for the year
  int32_t wine_sources;                        // +0x4524 kinds of wine the city can obtain
  int32_t max_prosperity;                      // +0x4528 prosperity cap from the houses' average level
  // the ten largest road networks, biggest first
  city_road_network road_networks[10];         // +0x452c
  // failed: two wine sources needed (never cleared, never read)
  int32_t houses_lacking_second_wine;          // +0x457c
  // set by the sea god's wrath; the next flotsam of kind 0 to set off drifts with other pictures and clears
  // it
  int32_t flotsam_special;                     // +0x4580
  // 1 while hippodrome horses run this tick (reset each tick)
  int32_t horses_racing;                       // +0x4584
  int32_t first_race_shown;                    // +0x4588 1 once message 109 (first chariot race) was posted
  int32_t first_colosseum_shown;               // +0x458c 1 once message 110 (first colosseum show) was posted
  int32_t first_emigration_shown;              // +0x4590 message 111 (people leave) was posted
  int32_t lost_shown;                          // +0x4594 the mission-lost screen was shown
  int32_t won_shown;                           // +0x4598 the mission-won screen was shown
  int32_t rank_start_saved;                    // +0x459c the rank's start save was written this mission
  // 1 once the weekly step saw tutorial_first_fire (sets the popup request)
  int32_t tutorial_fire_noted;                 // +0x45a0
  // 1 once the weekly step posted message 119 after the first plague
  int32_t tutorial_plague_noted;               // +0x45a4
  int32_t natives_attacking;                   // +0x45a8 natives in attack counted each tick
  uint8_t reserved_17836[232];                 // +0x45ac
};
#pragma pack(pop)
static_assert(sizeof(city_record) == 18068);

constexpr int CITY_RECORD_COUNT = 2;
constexpr int CITY_PLAYED = 1; // the only value city_index takes during play

extern city_record city_records[CITY_RECORD_COUNT]; // record 0 stays all zero; record 1 is the city
extern int32_t city_index;                          // the played record: 0 at program start, 1 in play
extern uint8_t city_reserved_bytes[2];              // saved beside the records; nothing reads them

// The played city's record (city_records[city_index]).
inline city_record& cityPlayed() { return city_records[city_index]; }

// ---- city.cpp ----

// Resets both records for a new game: all zero, then the defaults of record 1 and the gods' reset.
void cityInit();
// Once per simulation tick after simTick: counts the reserved 16-bit countdown at +10120 of the
// played record down while it is above 0.
void cityTickCountdown();
// The played city's health changes by delta, kept within 0..100.
void cityChangeHealth(int32_t delta);
// The emperor's rescue of a city in debt: prosperity - 3 (not below 0), explained by reason 8.
void cityProsperityDebtPenalty();
