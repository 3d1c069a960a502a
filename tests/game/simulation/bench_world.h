// The world of the world-step benchmarks: 64 cels, each over its own soil tank, and 127 tanks
// with the ocean among them; the world's air and water flows of every kind; a site over each
// cel and 128 plants of the plant table's rows.
#pragma once

void BuildWorld();
// Flows between the cels and tanks of BuildWorld, every kind, all on.
void BuildFlows();
// A site over each cel and 128 plants of the table's rows, each in the cel of its turn.
void BuildPlants();
