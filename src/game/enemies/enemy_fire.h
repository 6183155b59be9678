// Fire starters of the small enemies that the pattern movers call from inside
// their firing phases. The record index is passed but not used: a starter
// fires for every shot of its table that is free.
#pragma once

void FireZak12AimedA(int record);
void FireZak12AimedB(int record);
void FireZak4FirstVolleyA(int record);
void FireZak4SecondVolleyA(int record);
void FireZak4FirstVolleyB(int record);
void FireZak4SecondVolleyB(int record);
