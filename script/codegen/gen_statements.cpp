// Top-level declarations, functions with their prologue and epilogue, and statements.
#include "script/codegen/code_generation.h"
#include "script/codegen/emitter.h"
#include "script/codegen/global_data.h"
#include "script/frontend/decl_checks.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_sizes.h"

namespace script::codegen {

namespace {

// NodeError must not return here, since back() on an empty vector is undefined.
Label* TopLabel(CodeGen& g, const std::vector<Label*>& stack) {
  if (stack.empty()) NodeError(g.ctx, nullptr, "Internal error: reference empty label stack");
  return stack.back();
}

// Defines the top label if it is still undefined and pops it.
void PopLabel(CodeGen& g, std::vector<Label*>& stack) {
  if (stack.empty()) NodeError(g.ctx, nullptr, "Internal error: pop from empty label stack");
  DefineLabel(g, stack.back());
  stack.pop_back();
}

void Jump(CodeGen& g, Label* label) { AddOpL(g, Op::kJmp, kKindLong, label); }

// The then branch is op[3] and the else branch op[2]. Without an else the false label lands right
// after the then branch and no jump over it is needed.
void GenIf(CodeGen& g, ParseNode* statement) {
  Label* otherwise = NewLabel(g);
  GenCond(g, statement->op[0], otherwise);
  GenStmt(g, statement->op[3]);
  if (statement->op[2] == nullptr) {
    DefineLabel(g, otherwise);
    return;
  }
  Label* end = NewLabel(g);
  Jump(g, end);
  DefineLabel(g, otherwise);
  GenStmt(g, statement->op[2]);
  DefineLabel(g, end);
}

// The test stands at the top, and continue jumps back to it. The break label doubles as the exit
// for a false test.
void GenWhile(CodeGen& g, ParseNode* statement) {
  FunctionState& f = g.function;
  f.continueLabels.push_back(NewLabelHere(g));
  f.breakLabels.push_back(NewLabel(g));
  GenCond(g, statement->op[0], f.breakLabels.back());
  GenStmt(g, statement->op[3]);
  Jump(g, TopLabel(g, f.continueLabels));
  PopLabel(g, f.continueLabels);
  PopLabel(g, f.breakLabels);
}

// "continue" goes to the step, which then jumps back to the test.
void GenFor(CodeGen& g, ParseNode* statement) {
  FunctionState& f = g.function;
  if (statement->op[0] != nullptr) GenExprStmt(g, statement->op[0]);
  // The top label is separate from the continue label because the step lies between the body and
  // the jump back.
  Label* top = NewLabelHere(g);
  f.continueLabels.push_back(NewLabel(g));
  f.breakLabels.push_back(NewLabel(g));
  // Without a test the loop has no exit of its own and ends through break or return.
  if (statement->op[1] != nullptr) GenCond(g, statement->op[1], f.breakLabels.back());
  GenStmt(g, statement->op[3]);
  // Defines the continue label here, after the body and before the step, so that continue still
  // runs the step.
  PopLabel(g, f.continueLabels);
  if (statement->op[2] != nullptr) GenExprStmt(g, statement->op[2]);
  Jump(g, top);
  PopLabel(g, f.breakLabels);
}

// The body comes first in the code and the dispatch after it, because the table can be written
// only when GenCase and GenDefault have collected the labels. Entry jumps over the body to the
// dispatch. No continue label is pushed, so continue inside a switch belongs to the enclosing
// loop.
void GenSwitch(CodeGen& g, ParseNode* statement) {
  FunctionState& f = g.function;
  f.breakLabels.push_back(NewLabel(g));
  f.switches.emplace_back();
  Label* dispatch = NewLabel(g);
  Jump(g, dispatch);
  GenStmt(g, statement->op[3]);
  // Running off the last case must skip the dispatch, or the switch would be evaluated again.
  Jump(g, TopLabel(g, f.breakLabels));
  DefineLabel(g, dispatch);
  GenExpr(g, statement->op[0]);
  // Taken after the body has filled it and then popped, so that an enclosing switch is current
  // again.
  SwitchRecord record = std::move(f.switches.back());
  f.switches.pop_back();
  EmitOp(g, Op::kSwitch);
  EmitI16(g, static_cast<std::int32_t>(record.cases.size()));
  // Tells whether a default offset follows the cases. Two cases and a default take 2 + 2 + 2 * 6 +
  // 2 = 18 bytes after the opcode.
  EmitI16(g, record.defaultLabel != nullptr ? 1 : 0);
  for (const SwitchCase& entry : record.cases) {
    EmitU32(g, static_cast<std::uint32_t>(entry.value));
    // LabelRef measures from the end of the operand about to be written, so it must be called
    // right before its own EmitI16.
    EmitI16(g, LabelRef(g, entry.label));
  }
  if (record.defaultLabel != nullptr) EmitI16(g, LabelRef(g, record.defaultLabel));
  PopLabel(g, f.breakLabels);
}

SwitchRecord& CurrentSwitch(CodeGen& g, const ParseNode* statement, const char* what) {
  if (g.function.switches.empty()) NodeError(g.ctx, statement, "'%s' outside a switch", what);
  return g.function.switches.back();
}

void GenCase(CodeGen& g, ParseNode* statement) {
  SwitchRecord& record = CurrentSwitch(g, statement, "case");
  // The label marks the current position in the body, so control falls through from the case
  // above. NewLabelHere clears the peephole window, which keeps instructions from being merged
  // across a jump target.
  record.cases.push_back({LiteralToken(statement->op[0])->value.l, NewLabelHere(g)});
}

void GenDefault(CodeGen& g, ParseNode* statement) {
  SwitchRecord& record = CurrentSwitch(g, statement, "default");
  if (record.defaultLabel != nullptr) NodeError(g.ctx, statement, "default already defined");
  record.defaultLabel = NewLabelHere(g);
}

// No store is emitted here: the initializer expression has to do it itself, and the value it
// leaves is dropped. Declarators without an initializer emit nothing.
void GenLocalInitializers(CodeGen& g, ParseNode* declaration) {
  for (ParseNode* declarator = declaration->op[1]; declarator != nullptr; declarator = declarator->next) {
    ParseNode* init = declarator->op[1];
    if (init == nullptr) continue;
    GenExpr(g, init);
    AddOpS(g, Op::kDrop, kKindLong, TypeWords(init->type, g.MaxAlign()));
  }
}

// Moves the return value into the space reserved by GenCall, removes the locals and restores the
// caller's frame index.
void GenEpilogue(CodeGen& g, std::int32_t locals, const TypeNode* returnType) {
  FunctionState& f = g.function;
  std::int32_t kind = TypeKind(returnType);
  Label* end = nullptr;
  // Control that runs off the end of the body has no value on the stack, so it must jump past the
  // store. In a void function both paths simply meet at the return label.
  if (kind != kKindVoid) {
    end = NewLabel(g);
    Jump(g, end);
  }
  DefineLabel(g, f.returnLabel);
  if (kind == kKindStruct) {
    // Index -2 holds the size word from GenCall, the negative distance to the return space. With
    // -7 there, the value is stored from frame index -7 on.
    AddOpA(g, Op::kLdLoc, kKindLong, -2, kScopeLocal);
    AddOpW(g, Op::kLit32, kKindLong, TypeSize(returnType, g.MaxAlign()));
    EmitOp(g, Op::kPopBlkLocX);
  } else if (kind != kKindVoid) {
    AddOpA(g, Op::kLdLoc, kKindLong, -2, kScopeLocal);
    EmitOp(g, Op::kStLocX, kind);
  }
  if (end != nullptr) DefineLabel(g, end);
  // The saved frame index lies under the locals, so they must go before POPSF.
  if (locals != 0) AddOpS(g, Op::kDrop, kKindLong, locals);
  EmitOp(g, Op::kPopSf);
}

}  // namespace

void GenDeclaration(CodeGen& g, ParseNode* declaration) {
  ParseNode* declarators = declaration->op[1];
  // The declarators are cut off from the declaration and from each other, so that freeing one tree
  // does not take the others along. Those handed to AllocGlobal are not freed here.
  declaration->op[1] = nullptr;
  while (declarators != nullptr) {
    ParseNode* declarator = declarators;
    declarators = declarator->next;
    declarator->next = nullptr;
    if (declarator->kind == kNodeFunction) {
      GenFunction(g, declarator);
      FreeTree(g.ctx, declarator);
    } else {
      AllocGlobal(g, declarator);
    }
  }
  FreeTree(g.ctx, declaration);
  SymRemoveLocals(g.ctx);
}

// Compiles one function and passes its code to the hook. A prototype, which has no body, emits
// nothing.
void GenFunction(CodeGen& g, ParseNode* declarator) {
  Symbol* function = declarator->op[0]->symbol;
  ParseNode* body = declarator->op[3];
  if (body == nullptr || function->scope != 1) return;
  // Addresses must be set before any code is generated, because loads and stores write them as
  // operands.
  ParamOffsets(g, declarator->op[1]);
  std::int32_t locals = StmtLocals(g, body, 0);
  ResetCode(g);
  g.function = FunctionState();
  g.function.returnLabel = NewLabel(g);
  // Saves the caller's frame index and makes the current stack top the new one, so the first local
  // has index 0 and the saved index lies at -1.
  EmitOp(g, Op::kPushSf);
  EmitOp(g, Op::kPushSp);
  EmitOp(g, Op::kPopSf);
  AddOpS(g, Op::kResv, kKindLong, locals);
  GenStmt(g, body);
  GenEpilogue(g, locals, function->type);
  // The hook gets a view of the code buffer, which the next function reuses after ResetCode; code
  // to be kept longer must be copied.
  if (g.hooks.functionDone) g.hooks.functionDone(function->name, GetCode(g));
  g.function = FunctionState();
}

void GenStmt(CodeGen& g, ParseNode* statement) {
  if (statement == nullptr) return;
  FunctionState& f = g.function;
  switch (statement->kind) {
    case kNodeExpression: GenExprStmt(g, statement); return;
    case kNodeDeclList: GenLocalInitializers(g, statement); return;
    case kNodeCompStmt:
      for (ParseNode* inner = statement->op[3]; inner != nullptr; inner = inner->next) GenStmt(g, inner);
      return;
    case kTokIf: GenIf(g, statement); return;
    case kTokWhile: GenWhile(g, statement); return;
    case kTokFor: GenFor(g, statement); return;
    // With no enclosing loop or switch the label stack is empty and TopLabel reports the error.
    case kTokBreak: Jump(g, TopLabel(g, f.breakLabels)); return;
    case kTokContinue: Jump(g, TopLabel(g, f.continueLabels)); return;
    case kTokReturn:
      // The value stays on the stack across the jump, and GenEpilogue stores it from there.
      if (statement->op[0] != nullptr) GenExpr(g, statement->op[0]);
      Jump(g, f.returnLabel);
      return;
    case kTokSwitch: GenSwitch(g, statement); return;
    case kTokCase: GenCase(g, statement); return;
    case kTokDefault: GenDefault(g, statement); return;
    default: NodeError(g.ctx, statement, "Internal Error: Unknown statement id: '%d'", statement->kind);
  }
}

// Drops as many words as the expression's type takes, so a statement leaves the stack as it found
// it.
void GenExprStmt(CodeGen& g, ParseNode* expression) {
  GenExpr(g, expression);
  AddOpS(g, Op::kDrop, kKindLong, UnitWords(expression->type, g.MaxAlign()));
}

void GenCond(CodeGen& g, ParseNode* expression, Label* falseLabel) {
  GenExpr(g, expression);
  // A jump tests one word: a double is first reduced to 1 or 0.
  if (IsFloat(expression)) EmitOp(g, Op::kNez, kKindFloat);
  // Jumps when the word is zero and falls through otherwise, so callers place the true branch
  // directly after this.
  AddOpL(g, Op::kJz, kKindLong, falseLabel);
}

}  // namespace script::codegen

