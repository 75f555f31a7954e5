#pragma once
// The vocabulary of key words. A key word holds the state of 15 game keys, key i in bits 2i and
// 2i+1; each 2-bit field is a KeyState. The low bit is the is-down bit (Downed, Down), the high
// bit marks an edge (Up, Down). The scripts may change the values, so every user reads them from
// here rather than from literals.
namespace Game {

struct KeyState {
  static inline int Uped = 0;    // up and idle
  static inline int Downed = 1;  // held down (was already down)
  static inline int Up = 2;      // released in this frame
  static inline int Down = 3;    // pressed in this frame
};

// The game keys in key order; D is towards larger x, A towards smaller x (in the key word; the
// role data's letters are in facing terms). Keys 10 to 14 travel in the word but drive nothing.
struct GAMEKEY {
  static constexpr int D = 0, A = 1, W = 2, S = 3, U = 4, I = 5, J = 6, K = 7, L = 8, O = 9;
  static constexpr int Z = 10, X = 11, C = 12, V = 13, B = 14;
  static constexpr int Didx = 0, Aidx = 1, Widx = 2, Sidx = 3, Uidx = 4, Iidx = 5, Jidx = 6, Kidx = 7, Lidx = 8,
                       Oidx = 9;
  static constexpr int Zidx = 10, Xidx = 11, Cidx = 12, Vidx = 13, Bidx = 14;
};

}  // namespace Game
