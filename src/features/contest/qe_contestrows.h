// The activity-message rows of the contest feature, each group registered by its own function.
#pragma once

void RegisterQuizRows();      // 12..17, 45, 125
void RegisterEventNpcRows();  // 18..21, 90, 92
void RegisterServerAnswerRows();  // 26, 27, 29
void RegisterFamousFightRows();   // 31..42, 46
