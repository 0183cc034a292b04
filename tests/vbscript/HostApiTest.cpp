/*
 * Drives ScriptHost as an embedding program would: addCode compiles and runs a text while keeping
 * its definitions and variables for later calls, eval and call read results back, and lastError
 * holds the number, description, line and source of the last failure. Scripts reach host state
 * through HostObject subclasses registered with addObject, whose invoke receives the member name,
 * the kind of access, the arguments by pointer and the value being assigned. Further tests cover
 * the MsgBox and InputBox hooks, code added while a script runs, reset, and the step, time, memory
 * and call-depth budgets that end runaway scripts with an error while leaving the host usable.
 */
#include <gtest/gtest.h>

#include <map>

#include "vbscript/Interpreter.h"
#include "vbscript/ScriptHost.h"

namespace {

using namespace vbs;

// A host object with a property bag, a method writing back through a
// by-reference argument, a default member and a collection to enumerate.
class Gadget : public HostObject {
public:
    // Keys are lower-cased member names; assigning to the object itself stores under value, which
    // then serves as the default member.
    std::map<std::string, Variant> properties;
    std::vector<std::string> calls;

    ScriptError invoke(std::string_view name, Access access, Args args, const Variant& value,
                       Variant& result) override {
        // Script names arrive in any case, so lowering them makes G.COLOR and G.Color reach one
        // entry; an empty name is the default member.
        std::string key = LowerName(name);
        if (key.empty()) key = "value";
        // Every assignment is accepted under any name, so Let and Set never fail with
        // ErrNoSuchMember.
        if (access == Access::Let || access == Access::Set) {
            properties[key] = value;
            return Ok();
        }
        if (key == "double") { // Double(x): x = x * 2, returns the old value
            if (args.size() != 1) return Fail(ErrWrongArgCount);
            // The old value is copied into result before the argument is overwritten; writing
            // through args[0] is what changes the caller's variable when it was passed by
            // reference.
            result = *args[0];
            *args[0] = Variant::long_(ToLong(*args[0]) * 2);
            calls.push_back("double");
            return Ok();
        }
        if (key == "fail") return Fail(ErrInvalidCall, "gadget refused");
        auto it = properties.find(key);
        if (it == properties.end()) return Fail(ErrNoSuchMember);
        result = it->second;
        return Ok();
    }

    // Ignores any state and always yields the integers 10, 20 and 30, which For Each then visits
    // in that order.
    ScriptError enumerate(std::vector<Variant>& items) override {
        for (int k = 1; k <= 3; ++k)
            items.push_back(Variant::integer(static_cast<int16_t>(k * 10)));
        return Ok();
    }
};

// A failed eval records a test failure with the script's error text, yet still returns the Empty
// variant so the caller's comparison runs.
Variant Eval(ScriptHost& host, std::string_view expr) {
    Variant v;
    EXPECT_TRUE(host.eval(expr, v)) << expr << ": " << host.lastError().description;
    return v;
}

std::string EvalText(ScriptHost& host, std::string_view expr) {
    return ToString(Eval(host, expr));
}

TEST(ScriptHost, CodePersistsAcrossAddCodeCalls) {
    ScriptHost host;
    ASSERT_TRUE(
        host.addCode("Dim total\ntotal = 5\nFunction Twice(x)\n Twice = x * 2\nEnd Function"));
    ASSERT_TRUE(host.addCode("total = total + Twice(10)"));
    EXPECT_EQ(EvalText(host, "total"), "25");
    EXPECT_EQ(EvalText(host, "Twice(total) & \"!\""), "50!");
    // A later text may redefine a function; later calls use the new body.
    ASSERT_TRUE(host.addCode("Function Twice(x)\n Twice = x + x + 1\nEnd Function"));
    EXPECT_EQ(EvalText(host, "Twice(1)"), "3");
}

TEST(ScriptHost, DialogsGoThroughTheHostHooks) {
    // With no hooks each MsgBox returns its set's default button, 1 for vbOK, 6 for vbYes and 2
    // for vbCancel as the third button, giving the text 162; InputBox returns its preset text.
    ScriptHost host;
    // Without hooks nobody can answer: the default button of the set.
    EXPECT_EQ(EvalText(host, "MsgBox(\"a\") & MsgBox(\"a\", vbYesNo) & MsgBox(\"a\", vbYesNoCancel "
                             "+ vbDefaultButton3)"),
              "162");
    EXPECT_EQ(EvalText(host, "InputBox(\"name\", \"t\", \"preset\")"), "preset");

    std::vector<std::string> seen;
    std::string typed = "Ana";
    bool cancel = false;
    // The first hook serves MsgBox and returns the button pressed; the second serves InputBox,
    // receives the default text in answer, replaces it with the reply, and returns false to mean
    // Cancel, which the script sees as Empty.
    host.setHooks({[&](const std::string& prompt, int buttons, const std::string& title) {
                       seen.push_back(prompt + "|" + std::to_string(buttons) + "|" + title);
                       return 7; // vbNo
                   },
                   [&](const std::string& prompt, const std::string& title, std::string& answer) {
                       seen.push_back(prompt + "|" + title + "|" + answer);
                       answer = typed;
                       return !cancel;
                   }});
    EXPECT_EQ(EvalText(host, "MsgBox(\"Stop pump?\", vbYesNo + vbQuestion, \"Planta\") = vbNo"),
              "True");
    EXPECT_EQ(EvalText(host, "InputBox(\"Operator\", \"Login\", \"x\")"), "Ana");
    cancel = true;
    EXPECT_TRUE(Eval(host, "InputBox(\"Operator\")").isEmpty());
    ASSERT_EQ(seen.size(), 3u);
    // The buttons value is vbYesNo 4 plus vbQuestion 32.
    EXPECT_EQ(seen[0], "Stop pump?|36|Planta");
    EXPECT_EQ(seen[1], "Operator|Login|x");
    // With no title or default given, the hook gets VBScript as the title and an empty default.
    EXPECT_EQ(seen[2], "Operator|VBScript|");
}

TEST(ScriptHost, SyntaxErrorRunsNothingAndReportsTheLine) {
    ScriptHost host;
    ASSERT_TRUE(host.addCode("x = 1"));
    // The whole text is compiled before any of it runs, so the missing End If also stops x = 2.
    EXPECT_FALSE(host.addCode("x = 2\n\nIf x Then\n"));
    EXPECT_EQ(host.lastError().number, ErrExpectedIf);
    EXPECT_EQ(host.lastError().description, "Expected 'If'");
    EXPECT_EQ(host.lastError().source, "Microsoft VBScript compilation error");
    EXPECT_EQ(EvalText(host, "x"), "1"); // the first statement did not run
}

TEST(ScriptHost, RuntimeErrorReportsLineWithinTheTextJustAdded) {
    ScriptHost host;
    ASSERT_TRUE(host.addCode("a = 1\nb = 2"));
    EXPECT_FALSE(host.addCode("c = 3\nd = c / 0\ne = 5"));
    EXPECT_EQ(host.lastError().number, ErrDivisionByZero);
    // Lines count from the start of the text just added, not across earlier texts.
    EXPECT_EQ(host.lastError().line, 2);
    EXPECT_EQ(host.lastError().source, "Microsoft VBScript runtime error");
    EXPECT_EQ(EvalText(host, "c"), "3");
    EXPECT_TRUE(Eval(host, "e").isEmpty());
    // The next successful call clears the error.
    ASSERT_TRUE(host.addCode("f = 1"));
    EXPECT_EQ(host.lastError().number, 0);
}

TEST(ScriptHost, RuntimeErrorTellsWhetherItCameFromInsideAProcedure) {
    ScriptHost host;
    ASSERT_TRUE(host.addCode(
        "Function Bien()\nBien = 1\nEnd Function\nFunction Mal()\nMal = 1 / 0\nEnd Function"));
    EXPECT_FALSE(host.addCode("v = Mal()"));
    EXPECT_TRUE(host.lastError().inProcedure);
    EXPECT_FALSE(host.addCode("v = Bien()\nx = 1 / 0"));
    EXPECT_FALSE(host.lastError().inProcedure) << "the called function had returned";
    EXPECT_EQ(host.lastError().line, 2);
}

TEST(ScriptHost, AddObjectRefusesNamesAlreadyDeclared) {
    ScriptHost host;
    auto first = std::make_shared<Gadget>();
    first->properties["name"] = Variant::string("first");
    ASSERT_TRUE(host.addObject("Thing", first));
    auto second = std::make_shared<Gadget>();
    second->properties["name"] = Variant::string("second");
    // Names compare without case, and the first object keeps the name.
    EXPECT_FALSE(host.addObject("THING", second));
    EXPECT_EQ(EvalText(host, "thing.Name"), "first");
    ASSERT_TRUE(host.addCode("Function Helper()\nEnd Function\nDim declared"));
    // Procedures and Dim'd variables from earlier code also block a host object of the same name.
    EXPECT_FALSE(host.addObject("helper", second));
    EXPECT_FALSE(host.addObject("Declared", second));
}

TEST(ScriptHost, HostObjectsAreLateBoundWithByRefArgumentsAndDefaults) {
    ScriptHost host;
    auto gadget = std::make_shared<Gadget>();
    ASSERT_TRUE(host.addObject("G", gadget));
    ASSERT_TRUE(
        host.addCode("G.Color = 255\nn = 21\nold = G.Double(n)\nG = \"dflt\"\nSet G.Ref = G"));
    EXPECT_EQ(ToLong(gadget->properties["color"]), 255);
    EXPECT_EQ(EvalText(host, "n"), "42"); // written back through the reference
    EXPECT_EQ(EvalText(host, "old"), "21");
    EXPECT_EQ(EvalText(host, "G.COLOR"), "255");
    EXPECT_EQ(EvalText(host, "G & \"\""), "dflt"); // default member in value context
    EXPECT_TRUE(gadget->properties["ref"].isObject());
    gadget->properties.erase("ref"); // the gadget held itself
    // Parentheses around an argument pass a copy.
    ASSERT_TRUE(host.addCode("m = 5\nG.Double (m)"));
    EXPECT_EQ(EvalText(host, "m"), "5");
}

TEST(ScriptHost, HostObjectErrorsReachTheScriptAndTheHost) {
    ScriptHost host;
    ASSERT_TRUE(host.addObject("G", std::make_shared<Gadget>()));
    ASSERT_TRUE(
        host.addCode("On Error Resume Next\nG.Fail\nnum = Err.Number\ndesc = Err.Description"));
    // The gadget's ErrInvalidCall shows in the script as Err.Number 5, with the description it
    // gave.
    EXPECT_EQ(EvalText(host, "num"), "5");
    EXPECT_EQ(EvalText(host, "desc"), "gadget refused");
    EXPECT_FALSE(host.addCode("G.Missing"));
    EXPECT_EQ(host.lastError().number, ErrNoSuchMember);
    EXPECT_EQ(host.lastError().line, 1);
}

TEST(ScriptHost, ForEachEnumeratesHostCollections) {
    ScriptHost host;
    ASSERT_TRUE(host.addObject("G", std::make_shared<Gadget>()));
    ASSERT_TRUE(host.addCode("For Each v In G\n s = s & v & \",\"\nNext"));
    EXPECT_EQ(EvalText(host, "s"), "10,20,30,");
}

TEST(ScriptHost, CodeObjectLetsOneHostCallAnother) {
    ScriptHost display;
    ASSERT_TRUE(display.addCode("Function Area(w, h)\n Area = w * h\nEnd Function\n"
                                "Sub Grow(ByRef v)\n v = v + 1\nEnd Sub"));
    ScriptHost main;
    auto holder = std::make_shared<Gadget>();
    // codeObject exposes another host's procedures as an object's members, so a call from main
    // runs display's Area and Grow, and Grow's ByRef write reaches main's n.
    holder->properties["obj"] = Variant::object(display.codeObject());
    ASSERT_TRUE(main.addObject("Pantalla", holder));
    ASSERT_TRUE(main.addCode("a = Pantalla.obj.Area(3, 4)\nn = 1\nPantalla.obj.Grow n"));
    EXPECT_EQ(EvalText(main, "a"), "12");
    EXPECT_EQ(EvalText(main, "n"), "2");
    EXPECT_FALSE(main.addCode("Pantalla.obj.Missing 1"));
    EXPECT_EQ(main.lastError().number, ErrNoSuchMember);
}

TEST(ScriptHost, ScriptClassInstancesCanBeUsedFromTheHost) {
    ScriptHost host;
    ASSERT_TRUE(host.addCode(
        "Class Pt\n Public X\n Public Function Dbl()\n Dbl = X * 2\n End Function\nEnd Class\n"
        "Set p = New Pt\np.X = 4"));
    Variant p = Eval(host, "p");
    ASSERT_TRUE(p.isObject());
    Variant result;
    // A ScriptError that tests false means success, and a script class answers a lower-case member
    // name.
    EXPECT_FALSE(p.obj->invoke("dbl", Access::Get, {}, Variant(), result));
    EXPECT_EQ(ToLong(result), 8);
    EXPECT_EQ(p.obj->typeName(), "Pt");
}

TEST(ScriptHost, CallRunsAGlobalProcedureByName) {
    ScriptHost host;
    ASSERT_TRUE(host.addCode("Function Join2(a, b)\n Join2 = a & \"-\" & b\nEnd Function"));
    Variant a = Variant::string("x"), b = Variant::integer(7), result;
    // call takes the arguments as pointers, so a procedure could write back through them; the name
    // matches without case.
    Variant* args[] = {&a, &b};
    ASSERT_TRUE(host.call("JOIN2", args, result));
    EXPECT_EQ(ToString(result), "x-7");
    EXPECT_FALSE(host.call("nothere", {}, result));
}

// Adds code to its host from inside a running script, as Execute-like
// services do.
class Reentrant : public HostObject {
public:
    // Holds a reference, so the host must outlive this object; every member name runs its first
    // argument as new code.
    explicit Reentrant(ScriptHost& host) : host_(host) {}
    ScriptError invoke(std::string_view, Access, Args args, const Variant&,
                       Variant& result) override {
        // The nested addCode's success becomes the script's return value, while invoke itself
        // always reports success.
        result = Variant::boolean(host_.addCode(ToString(*args[0])));
        return Ok();
    }

private:
    ScriptHost& host_;
};

TEST(ScriptHost, CodeAddedWhileRunningMayRedefineTheRunningFunction) {
    ScriptHost host;
    ASSERT_TRUE(host.addObject("Host", std::make_shared<Reentrant>(host)));
    ASSERT_TRUE(host.addCode(R"vbs(Function F()
  Host.Run "Function F()" & vbCrLf & " F = 2" & vbCrLf & "End Function"
  F = 1
End Function
first = F()
later = F())vbs"));
    // The call already running keeps the body it started with even though its own first line
    // replaced F.
    EXPECT_EQ(EvalText(host, "first"), "1"); // the running body finishes as it began
    EXPECT_EQ(EvalText(host, "later"), "2"); // later calls get the new body
}

// What ExecuteGlobal and Eval will stand on: compiling text from inside
// running code, failures reaching the script as ordinary runtime errors.
class GlobalRunner : public HostObject {
public:
    explicit GlobalRunner(Interpreter& vm) : vm_(vm) {}
    ScriptError invoke(std::string_view name, Access, Args args, const Variant&,
                       Variant& result) override {
        try {
            // Execute compiles and runs at global level, InScope evaluates against the running
            // procedure's locals and Me, and any other name evaluates a global expression.
            if (SameName(name, "Execute"))
                vm_.executeGlobal(ToString(*args[0]));
            else if (SameName(name, "InScope"))
                result = vm_.evaluateInScope(ToString(*args[0]));
            else
                result = vm_.evaluateGlobal(ToString(*args[0]));
        } catch (const RuntimeError& e) {
            // Compile and run failures arrive as RuntimeError and go back as an ordinary script
            // error, which On Error Resume Next can catch as Err.Number.
            return Fail(e.number, e.description);
        }
        return Ok();
    }

private:
    Interpreter& vm_;
};

TEST(ScriptHost, RunningCodeCanCompileGlobalCode) {
    ScriptHost host;
    ASSERT_TRUE(host.addObject("G", std::make_shared<GlobalRunner>(host.interpreter())));
    ASSERT_TRUE(host.addCode(R"vbs(G.Execute "Function Sq(x) : Sq = x * x : End Function : made = 1"
a = Sq(7) + made
b = G.Evaluate("a * 2")
On Error Resume Next
G.Execute "If"
c = Err.Number
On Error GoTo 0
Class Box
  Private secret
  Function Peek(n)
    secret = 5
    Peek = G.InScope("secret * n")
  End Function
End Class
Function Local(n)
  Dim hidden : hidden = 10
  Local = G.InScope("hidden + n + a")
End Function
d = Local(1)
Set bx = New Box
e = bx.Peek(3))vbs"));
    // Sq(7) is 49 and made is 1, so a is 50, and b doubles it to 100.
    EXPECT_EQ(EvalText(host, "a"), "50");
    EXPECT_EQ(EvalText(host, "b"), "100");
    EXPECT_EQ(EvalText(host, "c"), "1023"); // Expected expression
    // hidden 10 plus n 1 plus the global a 50 gives 61; e is the private secret 5 times 3.
    EXPECT_EQ(EvalText(host, "d"), "61");   // locals, parameters and globals
    EXPECT_EQ(EvalText(host, "e"), "15");   // Me's private members
}

TEST(ScriptHost, ResetForgetsCodeVariablesAndObjects) {
    ScriptHost host;
    ASSERT_TRUE(host.addObject("G", std::make_shared<Gadget>()));
    ASSERT_TRUE(host.addCode("Function F()\n F = 1\nEnd Function\nv = 3"));
    // After reset, F is unknown, v reads as Empty, and the name G can be added again.
    host.reset();
    Variant v;
    ASSERT_TRUE(host.eval("v", v));
    EXPECT_TRUE(v.isEmpty());
    EXPECT_FALSE(host.addCode("x = F()"));
    EXPECT_TRUE(host.addObject("G", std::make_shared<Gadget>()));
}

TEST(ScriptHost, StepBudgetStopsEndlessLoopsEvenUnderResumeNext) {
    ScriptHost host;
    // The budget counts steps per call, and On Error Resume Next cannot swallow the timeout.
    host.setStepBudget(10'000);
    EXPECT_FALSE(host.addCode("On Error Resume Next\nDo\n i = i + 1\nLoop"));
    EXPECT_EQ(host.lastError().number, ErrTimeout);
    // The budget applies per call: the host stays usable.
    EXPECT_TRUE(host.addCode("j = 1"));
}

TEST(ScriptHost, TimeBudgetStopsEndlessLoopsAndTheHostStaysUsable) {
    ScriptHost host;
    // The time budget also bounds eval, as the call to Spin shows.
    host.setTimeBudget(std::chrono::milliseconds(50));
    EXPECT_FALSE(host.addCode("On Error Resume Next\nDo\n i = i + 1\nLoop"));
    EXPECT_EQ(host.lastError().number, ErrTimeout);
    Variant v;
    EXPECT_TRUE(host.addCode("Function Spin()\n Do : Loop\nEnd Function"));
    EXPECT_FALSE(host.eval("Spin()", v));
    EXPECT_EQ(host.lastError().number, ErrTimeout);
    EXPECT_TRUE(host.addCode("j = 1"));
}

// Each script grows without end, under On Error Resume Next; the budget ends
// it with "Out of memory" before the test process grows to gigabytes, and the
// host runs the next code (growth within the budget included) as before.
TEST(ScriptHost, MemoryBudgetEndsRunawayGrowthAndTheHostStaysUsable) {
    const char* kClass = "Class Node\n Public v, nxt\nEnd Class\n";
    const std::string scripts[] = {
        "s = \"x\"\nDo\n s = s & s\nLoop",
        "s = \"x\"\nDo\n s = s + s\nLoop",
        "t = \"x\"\nDo\n t = t & t & \"\"\nLoop",
        "Dim a(1000)\nFor i = 0 To 1000\n a(i) = String(1000000, \"a\")\nNext",
        "ReDim a(10000000)",
        "Dim m(3000, 3000)",
        "Dim a(100000)\nFor i = 0 To 100000\n a(i) = Space(1000)\nNext",
        std::string(kClass) +
            "Set d = CreateObject(\"Scripting.Dictionary\")\nDo\n d.Add d.Count, New Node\nLoop",
        std::string(kClass) + "Dim a()\nReDim a(0)\nn = 0\nDo\n If n > UBound(a) Then ReDim "
                              "Preserve a(2 * n)\n Set a(n) = New Node\n n = n + 1\nLoop",
        std::string(kClass) + "Set head = Nothing\nDo\n Set n = New Node\n Set n.nxt = head\n "
                              "Set head = n\nLoop",
        "s = \"ab,\"\nFor i = 1 To 19 : s = s & s : Next\nDo\n a = Split(s, \",\")\n "
        "b = Join(a, s)\nLoop",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        ScriptHost host;
        // 4u << 20 is a four-mebibyte bound; the large step budget keeps the step limit from
        // ending a loop before the memory bound does.
        host.setMemoryBudget(4u << 20);
        host.setStepBudget(50'000'000);
        EXPECT_FALSE(host.addCode("On Error Resume Next\n" + script));
        EXPECT_EQ(host.lastError().number, ErrOutOfMemory);
        EXPECT_EQ(host.lastError().description, "Out of memory");
        // Growth inside the budget runs after the failure: u holds 2000000 characters.
        EXPECT_TRUE(host.addCode("t = Space(1000000) : u = t & t : n = Len(u)"));
        EXPECT_EQ(EvalText(host, "n"), "2000000");
    }
}

TEST(ScriptHost, MemoryBudgetCountsWhatOneRunAdds) {
    ScriptHost host;
    // The bound is on what one run adds: a and b each keep 3000000 characters and together exceed
    // it, yet both runs pass; 0 lifts the bound.
    host.setMemoryBudget(4u << 20);
    // Text built and dropped again and again holds little at any time.
    EXPECT_TRUE(host.addCode("For i = 1 To 200\n s = Space(1000000)\n s = \"\"\nNext"));
    // Each run may add up to the budget; what earlier runs keep is theirs.
    EXPECT_TRUE(host.addCode("a = Space(3000000)"));
    EXPECT_TRUE(host.addCode("b = Space(3000000)"));
    host.setMemoryBudget(0); // no bound
    EXPECT_TRUE(host.addCode("c = Space(20000000)"));
}

TEST(ScriptHost, ReleasingALongChainOfObjectsDoesNotExhaustTheStack) {
    ScriptHost host;
    ASSERT_TRUE(host.addCode("Dim gone\nClass Node\n Public nxt\n"
                             " Private Sub Class_Terminate : gone = gone + 1 : End Sub\n"
                             "End Class\nSet head = Nothing\nFor i = 1 To 200000\n"
                             " Set n = New Node\n Set n.nxt = head\n Set head = n\nNext\n"
                             "Set n = Nothing\nSet head = Nothing"))
        << host.lastError().description;
    // Every one of the 200000 Class_Terminate calls ran, so the whole chain was released.
    EXPECT_EQ(EvalText(host, "gone"), "200000");
}

TEST(ScriptHost, FileSystemObjectCanBeRefused) {
    ScriptHost host;
    // Only FileSystemObject is refused; other objects such as Dictionary are still created.
    host.setFileSystemAllowed(false);
    EXPECT_FALSE(host.addCode("Set fso = CreateObject(\"Scripting.FileSystemObject\")"));
    EXPECT_EQ(host.lastError().number, ErrCantCreateObject);
    EXPECT_TRUE(host.addCode("Set d = CreateObject(\"Scripting.Dictionary\")"));
}

TEST(ScriptHost, TextAddedAgainRunsAgainWithItsDefinitions) {
    ScriptHost host;
    const char* event = "n = n + 1\nFunction Seen()\n Seen = n\nEnd Function";
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(host.addCode(event));
    // Each addCode runs the text's statements again, so n reaches 3; after reset the same text
    // starts from Empty and gives 1.
    EXPECT_EQ(EvalText(host, "Seen()"), "3");
    EXPECT_FALSE(host.addCode("x = 1 +"));
    EXPECT_FALSE(host.addCode("x = 1 +")); // compile errors are reported every time
    EXPECT_EQ(host.lastError().number, ErrExpectedExpression);
    host.reset();
    ASSERT_TRUE(host.addCode(event));
    EXPECT_EQ(EvalText(host, "Seen()"), "1");
}

TEST(ScriptHost, DeepRecursionIsAnErrorNotACrash) {
    ScriptHost host;
    // With the call depth capped at 200, endless recursion ends as ErrOutOfStack and not as a
    // native stack overflow.
    host.setMaxCallDepth(200);
    EXPECT_FALSE(host.addCode("Function R(n)\n R = R(n + 1)\nEnd Function\nx = R(0)"));
    EXPECT_EQ(host.lastError().number, ErrOutOfStack);
    EXPECT_EQ(host.lastError().description, "Out of stack space");
}

TEST(ScriptHost, EvalReturnsObjectsAndReportsErrors) {
    ScriptHost host;
    ASSERT_TRUE(host.addObject("G", std::make_shared<Gadget>()));
    EXPECT_TRUE(Eval(host, "G").isObject());
    EXPECT_EQ(EvalText(host, "1 + 2 = 3"), "True");
    Variant v;
    EXPECT_FALSE(host.eval("1 +", v));
    EXPECT_EQ(host.lastError().number, ErrExpectedExpression);
    EXPECT_FALSE(host.eval("1 / 0", v));
    EXPECT_EQ(host.lastError().number, ErrDivisionByZero);
}

TEST(ScriptHost, MalformedTextNeverCrashes) {
    ScriptHost host;
    host.setStepBudget(100'000);
    const char* texts[] = {
        "",
        "\n\n",
        "(((((",
        "x = ((((((((((((((((((((((((((((((((((((((((1",
        "Class",
        "End",
        "Sub",
        "x.",
        "x = #13/45/2000#",
        "x = &H",
        "If If If",
        "Function F(\nEnd Function",
        "\"",
        "x = 1 _",
        "Set = 5",
        "For Each In",
        "Select Case\nEnd Select",
        "With\nEnd With",
        "x = Me",
        "a(",
    };
    // Results are ignored; the loop passes only if no text crashes the host, and the step budget
    // ends anything that would loop.
    for (const char* t : texts)
        host.addCode(t);
    // A hundred thousand open parentheses nest past what the parser allows and must give Out of
    // stack space instead of a crash.
    std::string deep(100000, '(');
    EXPECT_FALSE(host.addCode("x = " + deep));
    EXPECT_EQ(host.lastError().number, ErrOutOfStack);
}

} // namespace
